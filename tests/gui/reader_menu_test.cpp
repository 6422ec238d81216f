// SPDX-License-Identifier: GPL-3.0-or-later
// "Ansicht → Leser": the readers' names shown from PC/SC's UTF-8, and the one
// chosen handed on as PC/SC gave it, so the scan finds it by those bytes.

#include "ConnectorDouble.h"
#include "app/ReaderMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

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
