// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's lines as text: each behind its colour's name, in UTF-8, as
// vennik-dump --trace writes them and the monitor window saves and copies
// them.

#include "card/LogColour.h"
#include "card/LogLineText.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {
TEST(LogLineText, ColourNames) {
    struct Case {
        LineColour colour;
        const char* name;
    };
    const Case cases[] = {{LogColour::Blue, "blue"}, {LogColour::Maroon, "maroon"},
                          {LogColour::Red, "red"},   {LogColour::Black, "black"},
                          {std::nullopt, "default"}, {0x00FF00u, "0x00FF00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColourName(c.colour), c.name);
    }
}

// The program's texts are Windows-1252: umlauts, "€" (0x80) and a byte
// Windows-1252 leaves undefined (0x81) each leave as their UTF-8 bytes.
TEST(LogLineText, EachLineBehindItsColourInUtf8) {
    struct Case {
        LogLine line;
        const char* written;
    };
    const Case cases[] = {
        {{"Start-Card", LogColour::Blue}, "[blue] Start-Card\n"},
        {{Cp1252("Teste Lesegerät "), LogColour::Maroon}, "[maroon] Teste Lesegerät \n"},
        {{Cp1252("Umsatz 12,50 € Größe"), LogColour::Red},
         "[red] Umsatz 12,50 \xE2\x82\xAC Gr\xC3\xB6\xC3\x9F"
         "e\n"},
        {{"Result;   90 00", LogColour::Black}, "[black] Result;   90 00\n"},
        {{"Card,APDU;00 CA 01 F1 00", std::nullopt}, "[default] Card,APDU;00 CA 01 F1 00\n"},
        {{std::string("\x81", 1), 0x00FF00u}, "[0x00FF00] \xC2\x81\n"},
    };
    std::vector<LogLine> lines;
    std::string whole;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(LogText({c.line}), c.written);
        EXPECT_EQ(TraceLine(c.line.text, c.line.colour) + "\n", c.written);
        lines.push_back(c.line);
        whole += c.written;
    }
    EXPECT_EQ(LogText(lines), whole);
    EXPECT_EQ(LogText({}), "");
}
} // namespace
