// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/read/LoadMonths.h"

#include "data/read/DataObjectReaders.h"
#include "data/reports/MonthLabel.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

namespace {
int DecimalNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw ConversionError("'" + text + "' ist keine Zahl");
    }
    return std::stoi(text);
}
} // namespace

std::string PastLastYear(int distance) {
    return Cp1252("Monat +" + std::to_string(distance) + " liegt nach 12/9999 und ist abgelehnt");
}

std::string FirstMonthIsNoMonth(const std::string& month) {
    return Cp1252("Der erste Monat der Karte, " + month +
                  ", ist kein Monat: alle Monate sind abgelehnt");
}

std::string NoEntries() {
    return Cp1252("keine Einträge");
}

void LoadMonths(CardAccess& card, CardView& view, std::string& summary,
                const CardReadSteps& steps) {
    std::string months;
    ReadBookedMonths(card, view.Data(), months);
    if (months.empty()) {
        return;
    }
    const std::size_t colon = months.find(':');
    const std::string head = months.substr(0, colon);
    const std::string list = colon == std::string::npos ? std::string() : months.substr(colon + 1);
    const int baseMonth = DecimalNumber(head.substr(std::min<std::size_t>(4, head.size()), 2));
    const int baseYear = DecimalNumber(head.substr(0, 4));

    ElementTree& tree = view.Tree();
    int first = NoNode;
    int last = NoNode;
    std::string refusals;
    // Every distance counts from the first month: when that is no month, no
    // month of the list is known, and none gets a node.
    const bool firstIsAMonth = baseMonth >= 1 && baseMonth <= 12;
    if (!firstIsAMonth && !list.empty()) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a
        // literal before a temporary string at -O3.
        refusals = '\r';
        refusals += FirstMonthIsNoMonth(head.substr(4, 2) + "/" + head.substr(0, 4));
    }
    const std::string known = firstIsAMonth ? list : std::string();
    for (const char byte : known) {
        const int distance = static_cast<unsigned char>(byte);
        const std::string label = MonthLabel(distance, baseMonth, baseYear);
        // A month past 12/9999 has a five-digit year no label can hold: it
        // is refused alone, and the summary says so.
        if (label.size() != MonthLabelLength) {
            refusals += '\r';
            refusals += PastLastYear(distance);
            continue;
        }
        last = tree.AddMonthNode(label);
        if (first == NoNode) {
            first = last;
        }
    }
    if (first == NoNode) {
        summary = NoEntries();
    } else if (steps.ReadMonthReport) {
        steps.ReadMonthReport(view.Data(), DigitsToBcd(MonthKey(tree.Text(first))),
                              DigitsToBcd(MonthKey(tree.Text(last))), summary);
    }
    summary += refusals;
    view.MonthsSummary() = summary;
    view.BindMonthsNode();
}
