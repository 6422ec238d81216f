// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of vennik-dump --months, from a whole card read
// (CardReadInput.h) with the card's texts escaped as the dump reads them:
// no card text adds a line or brings a control character to the terminal,
// so the output has exactly the lines its format has: the header lines, and
// for each node an empty line, the node's line and its panel's lines behind
// "| ".

#include "CardDump.h"
#include "CardReadInput.h"
#include "DumpText.h"
#include "FuzzCheck.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr std::size_t HeaderLines = 6; // without the certificate's details

// A control character but the tab of the panels' own layout.
bool HoldsControl(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F ||
            (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return true;
        }
    }
    return false;
}

// The lines of a panel as the program breaks them: at CR LF and at a lone
// CR (the months' summary starts so); the program writes no lone LF, so one
// can only be a card's. A break at the very end starts no further line.
std::vector<std::string> PanelLines(const std::string& panel) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < panel.size(); ++i) {
        if (panel[i] != '\r') {
            line += panel[i];
            continue;
        }
        if (i + 1 < panel.size() && panel[i + 1] == '\n') {
            ++i;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> OutputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    FUZZ_CHECK(start == text.size()); // the last line ends too
    return lines;
}

int Depth(const CardDump& dump, const DumpNode& node) {
    int depth = 0;
    for (int parent = node.parent; parent != NoNode;
         parent = dump.nodes[static_cast<std::size_t>(parent)].parent) {
        ++depth;
    }
    return depth;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CardReadInput read(data, size, CardTextForm::ControlsEscaped);
    if (!read.Read()) {
        return 0;
    }
    CardSession& session = read.Session();
    CardDump dump;
    try {
        dump = TakeCardDump(session.View(), session.Card().Connector().SelectedReader(),
                            session.CurrentLanguage(), true);
    } catch (const ConversionError&) {
        return 0;
    } catch (const AssertionFailure&) {
        return 0;
    }
    if (session.Card().UnansweredCommands() != 0) {
        return 0;
    }
    dump.reports = read.Reports();
    const std::vector<std::string> lines = OutputLines(RenderDumpText(dump));

    // The format's lines, counted from the dump by the program's own breaks.
    std::size_t expected = HeaderLines;
    for (const DumpNode& node : dump.nodes) {
        // The dump's texts are Windows-1252: judged as the UTF-8 they are
        // written as, where "Â‚" (C2 82) is two letters and no C1 control.
        FUZZ_CHECK(!HoldsControl(Utf8FromCp1252(node.text)));
        expected += 2;
        if (node.panel) {
            const std::vector<std::string> panel = PanelLines(*node.panel);
            for (const std::string& line : panel) {
                // A card's line break or control character inside a line.
                FUZZ_CHECK(!HoldsControl(Utf8FromCp1252(line)));
            }
            expected += panel.size();
        }
    }
    FUZZ_CHECK(lines.size() == expected);
    for (const std::string& line : lines) {
        FUZZ_CHECK(!HoldsControl(line));
    }

    // Each node: an empty line, its text at its depth, its panel's lines.
    std::size_t at = HeaderLines;
    for (const DumpNode& node : dump.nodes) {
        const std::string indent(static_cast<std::size_t>(2 * Depth(dump, node)), ' ');
        FUZZ_CHECK(lines[at++].empty());
        FUZZ_CHECK(lines[at++].rfind(indent, 0) == 0);
        const std::size_t panelLines = node.panel ? PanelLines(*node.panel).size() : 0;
        for (std::size_t k = 0; k < panelLines; ++k) {
            FUZZ_CHECK(lines[at++].rfind(indent + "  |", 0) == 0);
        }
    }
    return 0;
}
