// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/ElementTree.h"

#include <stdexcept>

namespace {
// Parent of each design node: five groups and the months node.
constexpr int DesignParents[DesignNodeCount] = {
    NoNode, 0, 0, 0, 0, 0, NoNode, 6, 6, NoNode, 9, 9, 9, NoNode, 13, 13, 13, 13, NoNode};
} // namespace

// Appends in index order, so a node's position in nodes_ is its index.
ElementTree::ElementTree() {
    for (int index = 0; index < DesignNodeCount; ++index) {
        nodes_.push_back({DesignParents[index], ElementNodeText(index, {})});
    }
}

const ElementTree::Node& ElementTree::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("no tree node " + std::to_string(index));
    }
    return nodes_[static_cast<std::size_t>(index)];
}

int ElementTree::Parent(int index) const {
    return At(index).parent;
}

const std::string& ElementTree::Text(int index) const {
    return At(index).text;
}

bool ElementTree::IsBound(int index) const {
    return At(index).bound != nullptr;
}

const std::string& ElementTree::Value(int index) const {
    // Static, so the reference returned for an unbound node stays valid after the call.
    static const std::string unbound;
    const Node& node = At(index);
    return node.bound != nullptr ? *node.bound : unbound;
}

void ElementTree::Bind(int index, const std::string& field) {
    // Called only for its range check, which throws before the unchecked access below.
    At(index);
    nodes_[static_cast<std::size_t>(index)].bound = &field;
}

int ElementTree::AddMonthNode(const std::string& label) {
    // Node 18 is the last design node, so appending keeps display order; the first month gets
    // index 19.
    nodes_.push_back({MonthsNode, label});
    return Count() - 1;
}

void ElementTree::DeleteMonthNode(int index) {
    if (index < DesignNodeCount || index >= Count()) {
        throw std::out_of_range("no month node " + std::to_string(index));
    }
    // Later months move down by one: after deleting 19, the former 20 is 19. Indexes held
    // elsewhere must follow.
    nodes_.erase(nodes_.begin() + index);
}

void ElementTree::ApplyLanguage(Language language) {
    // German does not restore anything: after a switch to French, the French texts stay.
    if (language == Language::German) {
        return;
    }
    for (int index = 0; index < DesignNodeCount; ++index) {
        nodes_[static_cast<std::size_t>(index)].text = ElementNodeText(index, language);
    }
}
