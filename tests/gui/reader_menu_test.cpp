// SPDX-License-Identifier: GPL-3.0-or-later
// The "Leser" submenu opened again and again: it lists the readers of the
// moment each time, one of them checked, and leaves nothing behind from the
// showings before.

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

} // namespace
