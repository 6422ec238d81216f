// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/tree: the card's data as the viewer shows it: the items of a
// response, the element tree and its texts, the text panel beside it.
//
// What the main window shows of the card, below the widgets: the store, the
// element tree with its bindings and selection, the month summary, the
// certificate bytes, the text panel Value, the tax payer label and whether
// the "Zertifikat" menu is shown. The viewer's widgets and vennik-dump both
// render this one model, so they show the same texts.
//
// Nodes refer to the fields of this object, so it is neither copied nor moved.

#include "data/store/CardData.h"
#include "data/tree/CardItems.h"
#include "data/tree/ElementTree.h"
#include "data/tree/Memo.h"

#include <functional>
#include <string>

class CardView {
public:
    // Appends the report of the month whose label is given to the memo.
    using MonthReportShower = std::function<void(const std::string& monthLabel, Memo& memo)>;

    CardView() = default;
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    CardData& Data() { return data_; }
    const CardData& Data() const { return data_; }
    ElementTree& Tree() { return tree_; }
    const ElementTree& Tree() const { return tree_; }
    Memo& Value() { return value_; }
    const Memo& Value() const { return value_; }

    std::string& MonthsSummary() { return monthsSummary_; }
    // The certificate's raw bytes, each character one byte.
    std::string& CertificateBytes() { return certificateBytes_; }
    const std::string& TaxIdLabel() const { return taxIdLabel_; }
    bool Zertifikat1Visible() const { return zertifikat1Visible_; }
    void SetZertifikat1Visible(bool visible) { zertifikat1Visible_ = visible; }
    // The form of the card's texts from the next read on; as read unless set.
    CardTextForm TextForm() const { return textForm_; }
    void SetTextForm(CardTextForm form) { textForm_ = form; }

    // The tree's current selection, NoNode when nothing is selected.
    int Selected() const { return selected_; }
    void SetSelected(int index);

    // Month nodes show their report through this; without one they show
    // their title line only.
    void SetShowMonthReport(MonthReportShower shower) { showMonthReport_ = std::move(shower); }

    void BindCardNodes();
    void BindSecurityNodes();
    void BindMonthsNode();
    // Store, tree, memo, label and menu back to the state before a card.
    void ClearCardData();

    // The selection handler: fills the memo for the current selection and
    // updates TaxIdLabel. With no selection the memo is left empty.
    void QOR_ElementsChange();
    // Adds the lines of the bound nodes first to last to the memo.
    void AddGroupSummary(int first, int last);

private:
    CardData data_;
    ElementTree tree_;
    Memo value_;
    std::string monthsSummary_;
    std::string certificateBytes_;
    std::string taxIdLabel_;
    bool zertifikat1Visible_ = false;
    CardTextForm textForm_ = CardTextForm::AsRead;
    int selected_ = NoNode;
    MonthReportShower showMonthReport_;
};
