// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nodes of a tree widget by absolute index: the position in the list of all
// nodes in display order, every node counted as if expanded, from 0.

class QTreeWidget;
class QTreeWidgetItem;

int NodeCount(const QTreeWidget& tree);
// nullptr for an index outside 0 to NodeCount - 1.
QTreeWidgetItem* NodeAt(const QTreeWidget& tree, int index);
// -1 for nullptr or an item of another tree.
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item);
