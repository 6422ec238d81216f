// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/ReaderMenu.h"

#include "app/look/ShownText.h"
#include "card/CardAccess.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// German in every language, as every menu entry is.
QString HoldingText(CardAccess::Holding holding) {
    switch (holding) {
    case CardAccess::Holding::Card:
        return QStringLiteral("Karte");
    case CardAccess::Holding::QorCard:
        return QStringLiteral("QOR-Karte");
    case CardAccess::Holding::Held:
        return QStringLiteral("belegt");
    case CardAccess::Holding::NoCard:
        break;
    }
    return QStringLiteral("keine Karte");
}
} // namespace

ReaderMenu::ReaderMenu(QMenu& menu, const CardAccess& card, Choose choose)
    : QObject(&menu), menu_(menu), card_(card), choose_(std::move(choose)),
      group_(new QActionGroup(this)) {
    connect(&menu_, &QMenu::aboutToShow, this, [this] { Refresh(); });
    Refresh();
}

// Readers and their cards come and go between two showings, so the list is
// never kept. The one group outlives them: clearing the menu deletes its
// items, which leave the group as they go.
void ReaderMenu::Refresh() {
    menu_.clear();
    const std::string read = card_.Connector().SelectedReader();
    const std::vector<CardAccess::ReaderHolding> readers = card_.ReaderHoldings();
    if (readers.empty()) {
        menu_.addAction(QStringLiteral("kein Leser"))->setEnabled(false);
        return;
    }
    for (const CardAccess::ReaderHolding& held : readers) {
        const std::string reader = held.reader;
        QAction* item = menu_.addAction(ShownReaderName(reader) + QStringLiteral(" – ") +
                                        HoldingText(held.holding));
        item->setCheckable(true);
        item->setChecked(reader == read);
        group_->addAction(item);
        connect(item, &QAction::triggered, this, [this, reader] { choose_(reader); });
    }
}
