// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardDump.h"

#include "data/reports/MonthLabel.h"

#include <map>

// Copies a card view into plain values that can be rendered later. The store's fields and labels
// are taken first; then the element tree is walked in index order, and selecting a node in the
// view yields its panel. The view is changed by this: it is left on the last node selected.
std::vector<DumpField> DumpFields(const CardData& data) {
    return {
        {"SerialNumber", data.SerialNumber},
        {"LifeCycle", data.LifeCycle},
        {"Version", data.Version},
        {"CurrencyCode", data.CurrencyCode},
        {"CountryCode", data.CountryCode},
        {"TaxPayerId", data.TaxPayerId},
        {"ModuleNumber", data.ModuleNumber},
        {"CertificateHex", data.CertificateHex},
        {"HashLength", data.HashLength},
        {"CryptoAlgorithms", data.CryptoAlgorithms},
        {"FirstMonth", data.FirstMonth},
        {"LastMonth", data.LastMonth},
        {"TransactionSeq", data.TransactionSeq},
        {"ReportSeq", data.ReportSeq},
        {"PublicKey", data.PublicKey},
        {"CertificateBase64", data.CertificateBase64},
    };
}

CardDump TakeCardDump(CardView& view, const std::string& reader, Language language, bool months,
                      const MonthPeriod& period) {
    CardDump dump;
    dump.reader = reader;
    dump.language = language;
    dump.fields = DumpFields(view.Data());
    dump.card = {view.Data().SerialNumber, view.Data().TaxPayerId};
    dump.monthsSummary = view.MonthsSummary();
    dump.taxIdLabel = view.TaxIdLabel();
    dump.certificateMenu = view.Zertifikat1Visible();
    const ElementTree& tree = view.Tree();
    // A month the card lists twice is asked once: its later nodes show the
    // panel of its first.
    std::map<std::string, std::string> monthPanels;
    for (int index = 0; index < tree.Count(); ++index) {
        DumpNode node{index, tree.Parent(index), tree.Text(index), std::nullopt};
        // The nodes after MonthsNode are the months; the ones before it, and that node itself, are
        // selected whatever months and period say.
        const bool month = index > MonthsNode;
        if (month && monthPanels.contains(LabelMonth(node.text))) {
            // Only a month already selected is in the map, so a month outside the period keeps no
            // panel at any of its nodes.
            node.panel = monthPanels.at(LabelMonth(node.text));
        } else if (!month ||
                   (months && (period.Open() || period.Contains(LabelMonth(node.text))))) {
            // The order matters: the change handler works on the selected node, and the panel's
            // text is read after it has run.
            view.SetSelected(index);
            view.QOR_ElementsChange();
            node.panel = view.Value().Text();
            if (month) {
                monthPanels[LabelMonth(node.text)] = *node.panel;
            }
        }
        dump.nodes.push_back(std::move(node));
    }
    return dump;
}
