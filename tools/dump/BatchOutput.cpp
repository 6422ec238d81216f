// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchOutput.h"

#include "DumpJson.h"
#include "DumpText.h"
#include "card/ReaderName.h"
#include "data/export/MonthReportsCsv.h"
#include "data/reports/MonthLabel.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <array>
#include <set>

namespace {
// Columns are padded by characters, not bytes: UTF-8's continuation bytes
// take no place of their own.
std::size_t Width(const std::string& utf8) {
    // Counts the bytes that do not have the form 10xxxxxx. For "ü", the bytes C3 BC, the first
    // masks to C0 and counts, the second masks to 80 and does not, so the width is 1.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// These words are values in the JSON and differ from the table's, such as "foreign card" here
// against "a card without the QOR application" there. Failed leaves the switch and takes the
// return after it.
std::string JsonResult(const BatchCard& card) {
    switch (card.result) {
    case BatchResult::Read:
        return "read";
    case BatchResult::NoCard:
        return "no card";
    case BatchResult::NoQorCard:
        return "foreign card";
    case BatchResult::InUse:
        return "in use";
    case BatchResult::Failed:
        break;
    }
    return "failed";
}

// Gives a ready line for the dump's JSON object, with its indent, trailing comma and line break,
// so it can be joined behind the "result" member. With neither text set, as without --save-dir, it
// adds nothing.
std::string SavedMembers(const BatchCard& card) {
    if (!card.savedAs.empty()) {
        return "  \"savedAs\": " + JsonUtf8String(card.savedAs) + ",\n";
    }
    if (!card.notSaved.empty()) {
        return "  \"notSaved\": " + JsonUtf8String(card.notSaved) + ",\n";
    }
    return {};
}
} // namespace

int BookedMonthCount(const CardDump& dump) {
    // A set, so two nodes whose texts give the same month label count once. Nodes up to and
    // including MonthsNode are not months and are passed over.
    std::set<std::string> months;
    for (const DumpNode& node : dump.nodes) {
        if (node.index > MonthsNode) {
            months.insert(LabelMonth(node.text));
        }
    }
    return static_cast<int>(months.size());
}

// File names and reasons go through EscapeControls, so a line break in one cannot split the
// table's row.
std::string BatchResultText(const BatchCard& card) {
    switch (card.result) {
    case BatchResult::Read:
        if (!card.savedAs.empty()) {
            return "read, saved as " + EscapeControls(card.savedAs);
        }
        if (!card.notSaved.empty()) {
            return "read, not saved: " + EscapeControls(card.notSaved);
        }
        return "read";
    case BatchResult::NoCard:
        return "no card";
    case BatchResult::NoQorCard:
        return "a card without the QOR application";
    case BatchResult::InUse:
        return "a card in use by another program";
    case BatchResult::Failed:
        break;
    }
    return "failed: " + EscapeControls(card.failure);
}

std::string RenderBatchText(const std::vector<BatchCard>& cards, bool blocks) {
    std::string out;
    if (blocks) {
        for (const BatchCard& card : cards) {
            if (card.result == BatchResult::Read) {
                out += RenderDumpText(card.dump) + "\n";
            }
        }
    }
    using Row = std::array<std::string, 5>;
    // A case of files is listed by file, each naming its reader in its block.
    const bool files = !cards.empty() && !cards.front().file.empty();
    // The titles are row 0 of the same list, so they take part in the column widths like any
    // entry.
    std::vector<Row> rows{
        {files ? "File" : "Reader", "Serial number", "Tax payer", "Months", "Result"}};
    for (const BatchCard& card : cards) {
        // An entry that was not read leaves serial number, tax payer and months blank; a 0 under
        // Months therefore means a card that was read and lists none.
        const bool read = card.result == BatchResult::Read;
        // The card's texts come escaped from the read (CardTextForm).
        rows.push_back(
            {files ? EscapeControls(card.file) : EscapeControls(ReaderNameUtf8(card.reader)),
             read ? Utf8FromCp1252(card.dump.card.serialNumber) : "",
             read ? Utf8FromCp1252(card.dump.card.taxPayerId) : "",
             read ? std::to_string(BookedMonthCount(card.dump)) : "", BatchResultText(card)});
    }
    // The widths need a pass over every row before the first line is written. Each is the maximum
    // over these same rows, so the subtraction in the padding below cannot go under zero.
    std::array<std::size_t, 5> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], Width(row[column]));
        }
    }
    for (const Row& row : rows) {
        std::string line;
        // The last column is left out of the padding, so no line ends in blanks. A 10-character
        // serial number under the 13-character title gets 13 - 10 + 2 = 5 blanks.
        for (std::size_t column = 0; column + 1 < row.size(); ++column) {
            line += row[column] + std::string(widths[column] - Width(row[column]) + 2, ' ');
        }
        out += line + row.back() + "\n";
    }
    return out;
}

std::string RenderBatchJson(const std::vector<BatchCard>& cards) {
    std::string out = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const BatchCard& card = cards[i];
        std::string entry;
        if (card.result == BatchResult::Read) {
            // The "result" and saved members are handed in as finished text for the dump's own
            // object. The last character of what comes back is dropped, so that the separator or
            // the closing bracket added below follows directly.
            entry = RenderDumpJson(card.dump, "  \"result\": \"read\",\n" + SavedMembers(card));
            entry.pop_back();
        } else {
            // The entry's origin picks its first member: {"reader": "..."} for a card,
            // {"readFile": {"name": "..."}} for a file. "result" follows in both, and "reason"
            // only for Failed.
            entry = (card.file.empty()
                         ? "{\"reader\": " + JsonUtf8String(ReaderNameUtf8(card.reader))
                         : "{\"readFile\": {\"name\": " + JsonUtf8String(card.file) + "}") +
                    ", \"result\": " + JsonUtf8String(JsonResult(card));
            if (card.result == BatchResult::Failed) {
                entry += ", \"reason\": " + JsonUtf8String(card.failure);
            }
            entry += "}";
        }
        // The separator is written before an entry, so none trails the last one; an empty list
        // ends as "[]".
        out += (i == 0 ? "\n" : ",\n") + entry;
    }
    return out + (cards.empty() ? "]\n" : "\n]\n");
}

std::string RenderBatchCsv(const std::vector<BatchCard>& cards) {
    // Rendering no reports yields the header that all cards share.
    std::string out = RenderMonthReportsCsv({}, {});
    for (const BatchCard& card : cards) {
        // A card dumped without its months has no reports and adds no rows.
        if (card.result == BatchResult::Read && card.dump.reports) {
            const std::string csv = RenderMonthReportsCsv(*card.dump.reports, card.dump.card);
            // Each card's rows without its header: one header for all.
            const std::size_t header = csv.find("\r\n");
            // The 2 skips the CR and LF that end the header. Text without such a line end has no
            // rows to take, so nothing is added.
            out += header == std::string::npos ? "" : csv.substr(header + 2);
        }
    }
    return out;
}
