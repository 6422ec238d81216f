// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanLogLines.h"

#include "card/LogColour.h"
#include "util/Windows1252.h"

namespace scanlog {
// The count is appended as given, so the caller supplies both digits.
std::vector<LogLine> Heading(const std::string& count) {
    return {{"Start-Card", LogColour::Blue},
            {"Anzahl der angeschlossenen Leser " + count, LogColour::Maroon}};
}

std::vector<LogLine> Testing(const std::string& reader) {
    // Cp1252 wraps the literals with umlauts; the plain ASCII ones read the same in either
    // encoding.
    return {{Cp1252("Teste Lesegerät "), LogColour::Maroon}, {reader, LogColour::Maroon}};
}

std::vector<LogLine> NoCard() {
    return {{Cp1252("Lesegerät kann nicht geöffnet werden "), LogColour::Red},
            {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red}};
}

std::vector<LogLine> Connected(const std::string& protocol) {
    return {{"Protokoll " + protocol, LogColour::Maroon}};
}

std::vector<LogLine> Select(const std::string& answer) {
    // The command line carries no colour, which PrintTo shows as default; the answer follows its
    // label unchanged.
    return {{Cp1252("QOR-Anwendung auswählen"), LogColour::Blue},
            {"Card,APDU;00 A4 04 00 08 D2 76 00 01 48 51 4F 52", std::nullopt},
            {"Result;   " + answer, LogColour::Black}};
}

// Keeps the order of the parts, and an empty part adds nothing: Heading, Testing and NoCard join
// to six lines.
std::vector<LogLine> Join(std::initializer_list<std::vector<LogLine>> parts) {
    std::vector<LogLine> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace scanlog
