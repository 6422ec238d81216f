// SPDX-License-Identifier: GPL-3.0-or-later
// "Ansicht → Leser": opened again and again it lists the readers of the
// moment each time, each with what it holds as the watch sees it, one of
// them checked, and leaves nothing behind from the showings before; the
// readers' names shown from PC/SC's UTF-8, and the one chosen handed on as
// PC/SC gave it, so the scan finds it by those bytes. Choosing a reader
// without a QOR card says so, naming it, and reads no other reader's card.

#include "ConnectorDouble.h"
#include "ProgramFixture.h"
#include "app/card-status/KomErr.h"
#include "app/main-window/ReaderMenu.h"
#include "card/CardAccess.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The card-access module over a double the test keeps hold of.
struct Access {
    ConnectorDouble* connector = new ConnectorDouble;
    CardAccess card{std::unique_ptr<CardConnector>(connector)};
};

QStringList Shown(QMenu& menu) {
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* item : menu.actions()) {
        texts.append(item->text());
    }
    return texts;
}

TEST(ReaderMenu, OpenedManyTimesKeepsOneGroupAndTheReadersOfTheMoment) {
    Access access;
    ConnectorDouble& connector = *access.connector;
    connector.readers = {"Virtual PCD 00 00", "Virtual PCD 00 01"};
    connector.ListReaders();
    connector.SetUseReaderNum(1);
    QMenu menu;
    std::vector<std::string> chosen;
    new ReaderMenu(menu, access.card,
                   [&chosen](const std::string& reader) { chosen.push_back(reader); });

    for (int opening = 0; opening < 100; ++opening) {
        menu.popup(QPoint(0, 0));
        menu.hide();
    }

    EXPECT_EQ(menu.findChildren<QActionGroup*>().size(), 1);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 2);
    // The menu's own action and the two items: those of earlier showings are gone.
    EXPECT_EQ(menu.findChildren<QAction*>(Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());

    // Still one reader checked at a time.
    items[0]->trigger();
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_EQ(chosen, std::vector<std::string>{"Virtual PCD 00 00"});

    // A reader gone since the last showing is gone from the menu.
    connector.readers = {"Virtual PCD 00 01"};
    connector.ListReaders();
    menu.popup(QPoint(0, 0));
    menu.hide();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Virtual PCD 00 01 – keine Karte"));
    EXPECT_EQ(menu.findChildren<QActionGroup*>().size(), 1);
}

TEST(ReaderMenu, ShowsUtf8NamesAndChoosesByThePcscName) {
    const std::string german = "Lesegerät 00 00";
    const std::string czech = "Čtečka 00 01";
    Access access;
    ConnectorDouble& connector = *access.connector;
    connector.readers = {german, czech};
    connector.ListReaders();
    connector.SetUseReaderNum(1);
    QMenu menu;
    std::vector<std::string> chosen;
    ReaderMenu readers(menu, access.card,
                       [&](const std::string& reader) { chosen.push_back(reader); });
    emit menu.aboutToShow();
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Lesegerät 00 00 – keine Karte"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Čtečka 00 01 – keine Karte"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    items[0]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{german});
}

// Four readers: empty, a card without the QOR application that the scan
// tried, the QOR card it found, and a card another program holds that it
// never reached. The menu sends nothing to any card.
TEST(ReaderMenu, NamesWhatEachReaderHolds) {
    Access access;
    ConnectorDouble& connector = *access.connector;
    connector.readers = {"Empty 00", "Foreign 01", "Qor 02", "Held 03"};
    connector.cards = {{1, TableCard()}, {2, DoubleCard{}}, {3, DoubleCard{}}};
    connector.inUse = {3};
    ASSERT_EQ(access.card.StartCard(), 0);
    QMenu menu;
    ReaderMenu readers(menu, access.card, [](const std::string&) {});
    const std::size_t sentBefore = connector.sent.size();

    EXPECT_EQ(
        Shown(menu),
        (QStringList{QStringLiteral("Empty 00 – keine Karte"), QStringLiteral("Foreign 01 – Karte"),
                     QStringLiteral("Qor 02 – QOR-Karte"), QStringLiteral("Held 03 – belegt")}));
    EXPECT_EQ(connector.sent.size(), sentBefore);
    EXPECT_EQ(menu.actions()[2]->isChecked(), true);

    // A QOR card the scan never reached is a card like any other.
    connector.inUse.clear();
    EXPECT_EQ(Shown(menu)[3], QStringLiteral("Held 03 – Karte"));
}

// What the scan found belongs to the card it found it on: pulled, the reader
// is empty; put back, or swapped unseen between two showings, it is a card
// whose application nobody has asked for.
TEST(ReaderMenu, ForgetsTheQorCardWhenItLeaves) {
    const struct {
        const char* name;
        std::function<void(ConnectorDouble&)> change;
        const char* shown;
    } cases[] = {
        {"pulled", [](ConnectorDouble& c) { c.PullCard(); }, "Qor 00 – keine Karte"},
        {"pulled and put back",
         [](ConnectorDouble& c) {
             c.PullCard();
             c.InsertCard(DoubleCard{}, 0);
         },
         "Qor 00 – Karte"},
        {"swapped between two showings", [](ConnectorDouble& c) { c.cardEvents[0] += 2; },
         "Qor 00 – Karte"},
        {"left alone", [](ConnectorDouble&) {}, "Qor 00 – QOR-Karte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Access access;
        ConnectorDouble& connector = *access.connector;
        connector.readers = {"Qor 00"};
        connector.cards = {{0, DoubleCard{}}};
        ASSERT_EQ(access.card.StartCard(), 0);
        QMenu menu;
        ReaderMenu readers(menu, access.card, [](const std::string&) {});
        ASSERT_EQ(Shown(menu), QStringList{QStringLiteral("Qor 00 – QOR-Karte")});
        c.change(connector);
        EXPECT_EQ(Shown(menu), QStringList{QString::fromUtf8(c.shown)});
    }
}

// The QOR card in the first reader is shown; the reader chosen holds
// another card, none, or one another program holds. Only that reader is
// tried, and the communication error names it.
TEST(ReaderMenu, ChoosingAReaderWithoutAQorCardSaysSoAndReadsNoOther) {
    const struct {
        const char* name;
        std::function<void(ConnectorDouble&)> second;
        const char* request;
    } cases[] = {
        {"foreign card", [](ConnectorDouble& c) { c.cards[1] = TableCard(); },
         "Keine QOR-Karte im Leser"},
        {"no card", [](ConnectorDouble&) {}, "Keine QOR-Karte im Leser"},
        {"held",
         [](ConnectorDouble& c) {
             c.cards[1] = DoubleCard{};
             c.inUse = {1};
         },
         "Karte wird von einem anderen Programm benutzt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run({}, [&c](ConnectorDouble& connector) {
            connector.readers = {"Virtual PCD 00 00", "Virtual PCD 00 01"};
            connector.cards = {{0, DoubleCard{}}};
            c.second(connector);
        });
        HoldStartUp(run);
        ASSERT_EQ(run.access.StartCard(), 0);
        ASSERT_EQ(run.connector->UseReaderNum(), 0);
        TMainForm& main = run.windows->MainForm();
        const QStringList shown = Shown(*main.Leser1());
        ASSERT_EQ(shown.size(), 2);
        ASSERT_EQ(shown[0], QStringLiteral("Virtual PCD 00 00 – QOR-Karte"));
        const std::size_t usedBefore = run.connector->used->size();

        main.Leser1()->actions()[1]->trigger();

        const std::vector<int> used(run.connector->used->begin() +
                                        static_cast<std::ptrdiff_t>(usedBefore),
                                    run.connector->used->end());
        EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0) << "the first reader was tried";
        EXPECT_EQ(run.connector->UseReaderNum(), -1);
        TKomErr& dialog = run.windows->KomErr();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Label2()->text(), QString::fromUtf8(c.request));
        EXPECT_TRUE(dialog.ReaderLabel()->isVisible());
        EXPECT_EQ(dialog.ReaderLabel()->FullText(), QStringLiteral("Virtual PCD 00 01"));
    }
}

} // namespace
