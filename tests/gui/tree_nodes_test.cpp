// SPDX-License-Identifier: GPL-3.0-or-later
// Absolute node indexes of a tree: display order, every node counted as if expanded.

#include "app/main-window/TreeNodes.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// A, A1, A1x, A2, B, B1, C: nested and collapsed nodes count all the same.
QTreeWidget* SampleTree(QTreeWidget& tree) {
    auto* a = new QTreeWidgetItem(&tree, {QStringLiteral("A")});
    auto* a1 = new QTreeWidgetItem(a, {QStringLiteral("A1")});
    new QTreeWidgetItem(a1, {QStringLiteral("A1x")});
    new QTreeWidgetItem(a, {QStringLiteral("A2")});
    auto* b = new QTreeWidgetItem(&tree, {QStringLiteral("B")});
    new QTreeWidgetItem(b, {QStringLiteral("B1")});
    new QTreeWidgetItem(&tree, {QStringLiteral("C")});
    tree.collapseAll();
    return &tree;
}
} // namespace

TEST(TreeNodes, IndexAndItemMapBothWays) {
    QTreeWidget tree;
    SampleTree(tree);
    const char* order[] = {"A", "A1", "A1x", "A2", "B", "B1", "C"};
    ASSERT_EQ(NodeCount(tree), 7);
    for (int i = 0; i < 7; ++i) {
        QTreeWidgetItem* item = NodeAt(tree, i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->text(0), QString::fromLatin1(order[i]));
        EXPECT_EQ(AbsoluteIndex(tree, item), i);
    }
}

TEST(TreeNodes, OutsideIndexesAndForeignItems) {
    QTreeWidget tree;
    SampleTree(tree);
    QTreeWidgetItem foreign({QStringLiteral("X")});
    for (int index : {-1, 7, 100}) {
        EXPECT_EQ(NodeAt(tree, index), nullptr) << index;
    }
    EXPECT_EQ(AbsoluteIndex(tree, nullptr), -1);
    EXPECT_EQ(AbsoluteIndex(tree, &foreign), -1);
}

TEST(TreeNodes, RemovingANodeShiftsTheFollowingIndexes) {
    QTreeWidget tree;
    SampleTree(tree);
    delete NodeAt(tree, 1); // A1 with its child
    EXPECT_EQ(NodeCount(tree), 5);
    EXPECT_EQ(NodeAt(tree, 1)->text(0), QStringLiteral("A2"));
    EXPECT_EQ(NodeAt(tree, 3)->text(0), QStringLiteral("B1"));
}
