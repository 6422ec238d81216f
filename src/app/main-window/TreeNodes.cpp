// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/TreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The iterator walks every item depth first, collapsed children included.
int NodeCount(const QTreeWidget& tree) {
    int count = 0;
    // The iterator takes only a non-const tree; the walk changes nothing in it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        ++count;
    }
    return count;
}

QTreeWidgetItem* NodeAt(const QTreeWidget& tree, int index) {
    // No position is negative, so the walk below would pass every node for the same nullptr.
    if (index < 0) {
        return nullptr;
    }
    int position = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++position) {
        if (position == index) {
            return *it;
        }
    }
    return nullptr;
}

// The inverse of NodeAt: for the third node in display order it gives 2, and NodeAt of 2 gives
// that node.
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item) {
    if (item == nullptr) {
        return -1;
    }
    int position = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++position) {
        if (*it == item) {
            return position;
        }
    }
    return -1;
}
