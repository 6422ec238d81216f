// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReaderMenu.h"

#include "app/ShownText.h"
#include "card/CardConnector.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

ReaderMenu::ReaderMenu(QMenu& menu, const CardConnector& connector, Choose choose)
    : QObject(&menu), menu_(menu), connector_(connector), choose_(std::move(choose)),
      group_(new QActionGroup(this)) {
    connect(&menu_, &QMenu::aboutToShow, this, [this] { Refresh(); });
    Refresh();
}

// Readers come and go between two showings, so the list is never kept. The
// one group outlives them: clearing the menu deletes its items, which leave
// the group as they go.
void ReaderMenu::Refresh() {
    menu_.clear();
    const std::string read = connector_.SelectedReader();
    const std::vector<std::string> readers = connector_.CurrentReaders();
    if (readers.empty()) {
        menu_.addAction(QStringLiteral("kein Leser"))->setEnabled(false);
        return;
    }
    for (const std::string& reader : readers) {
        QAction* item = menu_.addAction(ShownReaderName(reader));
        item->setCheckable(true);
        item->setChecked(reader == read);
        group_->addAction(item);
        connect(item, &QAction::triggered, this, [this, reader] { choose_(reader); });
    }
}
