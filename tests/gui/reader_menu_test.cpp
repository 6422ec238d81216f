// SPDX-License-Identifier: GPL-3.0-or-later
// "Ansicht → Leser": opened again and again it lists the readers of the
// moment each time, one of them checked, and leaves nothing behind from the
// showings before; the readers' names shown from PC/SC's UTF-8, and the one
// chosen handed on as PC/SC gave it, so the scan finds it by those bytes.

#include "ConnectorDouble.h"
#include "app/ReaderMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(ReaderMenu, OpenedManyTimesKeepsOneGroupAndTheReadersOfTheMoment) {
    ConnectorDouble connector;
    connector.readers = {"Virtual PCD 00 00", "Virtual PCD 00 01"};
    connector.ListReaders();
    connector.SetUseReaderNum(1);
    QMenu menu;
    std::vector<std::string> chosen;
    new ReaderMenu(menu, connector,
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
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Virtual PCD 00 01"));
    EXPECT_EQ(menu.findChildren<QActionGroup*>().size(), 1);
}

TEST(ReaderMenu, ShowsUtf8NamesAndChoosesByThePcscName) {
    const std::string german = "Lesegerät 00 00";
    const std::string czech = "Čtečka 00 01";
    ConnectorDouble connector;
    connector.readers = {german, czech};
    connector.ListReaders();
    connector.SetUseReaderNum(1);
    QMenu menu;
    std::vector<std::string> chosen;
    ReaderMenu readers(menu, connector,
                       [&](const std::string& reader) { chosen.push_back(reader); });
    emit menu.aboutToShow();
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Lesegerät 00 00"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Čtečka 00 01"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    items[0]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{german});
}

} // namespace
