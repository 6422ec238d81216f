// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/CardView.h"

#include <stdexcept>
#include <utility>

namespace {
// Connects the card store with the element tree and composes the value panel for the selected
// node. The Bind methods attach store fields to fixed node numbers, and QOR_ElementsChange reads
// names and values back through the tree. ClearCardData empties the store, the panel and the month
// nodes together, so that they do not show different cards. The node numbers here, in the groups
// and in the Bind methods must agree.
constexpr int TaxPayerNode = 7;
constexpr int ModuleNumberNode = 8;

struct Group {
    int node;
    int first;
    int last;
};
// Each entry holds a heading node and the first and last node it sums up, both included: selecting
// 13 lists 14 to 17.
constexpr Group Groups[] = {{0, 1, 5}, {6, 7, 8}, {9, 10, 12}, {13, 14, 17}};
} // namespace

void CardView::SetSelected(int index) {
    // NoNode is let through as the empty selection. The check comes before the assignment, so a
    // refused index leaves the old selection in force.
    if (index != NoNode && (index < 0 || index >= tree_.Count())) {
        throw std::out_of_range("no tree node " + std::to_string(index));
    }
    selected_ = index;
}

void CardView::BindCardNodes() {
    tree_.Bind(1, data_.SerialNumber);
    tree_.Bind(2, data_.LifeCycle);
    tree_.Bind(3, data_.Version);
    tree_.Bind(4, data_.CurrencyCode);
    tree_.Bind(5, data_.CountryCode);
    tree_.Bind(TaxPayerNode, data_.TaxPayerId);
    tree_.Bind(ModuleNumberNode, data_.ModuleNumber);
    tree_.Bind(14, data_.FirstMonth);
    tree_.Bind(15, data_.LastMonth);
    tree_.Bind(16, data_.TransactionSeq);
    tree_.Bind(17, data_.ReportSeq);
}

void CardView::BindSecurityNodes() {
    tree_.Bind(10, data_.CertificateHex);
    tree_.Bind(11, data_.HashLength);
    tree_.Bind(12, data_.CryptoAlgorithms);
}

void CardView::BindMonthsNode() {
    tree_.Bind(MonthsNode, monthsSummary_);
}

void CardView::ClearCardData() {
    ::ClearCardData(data_);
    BindCardNodes();
    certificateBytes_.clear();
    BindSecurityNodes();
    monthsSummary_.clear();
    value_.Clear();
    // Deletes at the same index each time, so the loop relies on every deletion lowering Count();
    // the first DesignNodeCount nodes stay.
    while (tree_.Count() > DesignNodeCount) {
        tree_.DeleteMonthNode(DesignNodeCount);
    }
    // A deleted month node hands the selection to its parent.
    if (selected_ >= tree_.Count()) {
        selected_ = MonthsNode;
    }
    taxIdLabel_.clear();
    zertifikat1Visible_ = false;
}

void CardView::QOR_ElementsChange() {
    value_.Clear();
    const int s = selected_;
    if (s != NoNode) {
        value_.AddLine(tree_.Text(s) + ":");
        if (tree_.IsBound(s)) {
            value_.AddLine(tree_.Value(s));
        }
        for (const Group& group : Groups) {
            if (s == group.node) {
                AddGroupSummary(group.first, group.last);
            }
        }
        // Nodes after MonthsNode are the months. Their report is added by the callback, if one is
        // set, after the name line is already in the panel.
        if (s > MonthsNode && showMonthReport_) {
            showMonthReport_(tree_.Text(s), value_);
        }
    }
    // Stands outside the selection test, so the label is also refreshed with no node selected.
    // While the tax payer node is unbound, the label keeps its text.
    if (tree_.IsBound(TaxPayerNode)) {
        taxIdLabel_ = tree_.Value(TaxPayerNode) + "-" + tree_.Value(ModuleNumberNode);
    }
}

void CardView::AddGroupSummary(int first, int last) {
    for (int index = first; index <= last; ++index) {
        // An unbound node is left out together with its heading and blank line, so the summary has
        // no empty entries for it.
        if (tree_.IsBound(index)) {
            value_.AddLine("");
            value_.AddLine(tree_.Text(index) + ":");
            value_.AddLine(" " + tree_.Value(index));
        }
    }
}
