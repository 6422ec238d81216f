// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element tree as a model: nodes by absolute index (display order, every
// node counted as expanded), each with its parent, its text and, once bound,
// a reference to the store field it shows. The 19 design nodes come first;
// month nodes are the children of node 18 and so take the indexes 19 on.

#include "data/tree/ElementNodeTexts.h"

#include <string>
#include <vector>

inline constexpr int MonthsNode = 18;
inline constexpr int NoNode = -1;

class ElementTree {
public:
    // The design nodes with their German texts, none bound.
    ElementTree();

    int Count() const { return static_cast<int>(nodes_.size()); }
    // NoNode for a top-level node.
    int Parent(int index) const;
    const std::string& Text(int index) const;
    bool IsBound(int index) const;
    // The bound field's current text; empty for an unbound node.
    const std::string& Value(int index) const;

    // The node refers to field itself from now on; field must outlive it.
    void Bind(int index, const std::string& field);
    // Adds a month node as the last child of node 18; returns its index.
    int AddMonthNode(const std::string& label);
    // Deletes month node index (19 or more).
    void DeleteMonthNode(int index);
    // Gives the design nodes their French or English texts; German leaves
    // the texts as they are.
    void ApplyLanguage(Language language);

private:
    struct Node {
        int parent;
        std::string text;
        const std::string* bound = nullptr;
    };
    const Node& At(int index) const;

    std::vector<Node> nodes_;
};
