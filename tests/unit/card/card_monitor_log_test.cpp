// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardMonitorLog.h"
#include "card/LogLines.h"

#include <gtest/gtest.h>

namespace {

// Writes through CardMonitorLog and reads the result back from the LogLines it was built on, so
// each test sees exactly which lines, colours and characters were stored. The fixture switches
// logging on first; tests that need it off switch it off themselves. The trim tests fill the log
// up to a chosen length, some of it through lines directly, and then add one more line through log
// to see what is dropped.
class CardMonitorLogTest : public testing::Test {
protected:
    CardMonitorLogTest() { log.SetLogging(true); }

    // Lines named by their index, padded to width characters.
    void Fill(int count, std::size_t width) {
        for (int i = 0; i < count; ++i) {
            std::string text = "line " + std::to_string(i);
            // Cuts as well as pads, so the length is exactly width whatever the number of digits
            // in the index.
            text.resize(width, '.');
            log.AddLine(text);
        }
    }

    LogLines lines;
    // Built from lines, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    CardMonitorLog log{lines};
};

TEST_F(CardMonitorLogTest, EachLineTakesItsColour) {
    struct Case {
        const char* text;
        LineColour colour;
    };
    const Case cases[] = {
        {"Start-Card", LogColour::Blue}, {"Karte gesteckt", LogColour::Maroon},
        {"Verbindung", LogColour::Red},  {"Result;   90 00", LogColour::Black},
        {"Card,APDU;00", std::nullopt},
    };
    std::vector<LogLine> expected;
    for (const Case& c : cases) {
        if (c.colour) {
            log.AddColoredLine(c.text, *c.colour);
        } else {
            log.AddLine(c.text);
        }
        // A line without a colour is expected back as nullopt, not as black.
        expected.push_back({c.text, c.colour});
    }
    EXPECT_EQ(lines.Lines(), expected);
}

TEST_F(CardMonitorLogTest, EmptyTextLogsOneBlank) {
    log.AddLine("");
    log.AddColoredLine("", LogColour::Red);
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{" ", std::nullopt}, {" ", LogColour::Red}}));
}

TEST_F(CardMonitorLogTest, NothingIsWrittenWhileLoggingIsOff) {
    log.SetLogging(false);
    log.AddLine("lost");
    log.AddColoredLine("lost too", LogColour::Blue);
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(CardMonitorLogTest, ClearWorksWhileLoggingIsOff) {
    log.AddLine("one");
    log.SetLogging(false);
    log.ClearLog();
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_EQ(lines.TextLength(), 0u);
}

TEST_F(CardMonitorLogTest, LineBreaksCountOneCharacterEach) {
    log.AddLine("ab");
    log.AddLine("cde");
    // 2 + 3 characters and one break between the lines make 6; no break follows the last line.
    EXPECT_EQ(lines.TextLength(), 6u);
}

// 40 lines of 799 characters and 39 line breaks make 31999 characters.
TEST_F(CardMonitorLogTest, TrimStartsAbove32000Characters) {
    struct Case {
        std::string last; // makes the log 32000 or 32001 characters long
        std::size_t dropped;
    };
    const Case cases[] = {{"", 0}, {"x", 11}};
    // The empty last line adds only its line break, 31999 + 1 = 32000, and nothing goes; "x" makes
    // 32001 and the 11 oldest lines go.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.size());
        lines.Clear();
        Fill(40, 799);
        // Goes past the log, so that the length is reached without a trim.
        lines.AppendLine(c.last, std::nullopt);
        ASSERT_EQ(lines.TextLength(), 32000 + c.last.size());
        // The length is checked before the new line is added: 32000 characters plus "new" end
        // above the limit, yet no line is dropped.
        log.AddLine("new");
        ASSERT_EQ(lines.Lines().size(), 42 - c.dropped);
        const std::string first = "line " + std::to_string(c.dropped) + ".";
        EXPECT_EQ(lines.Lines().front().text.substr(0, first.size()), first);
        EXPECT_EQ(lines.Lines().back().text, "new");
    }
}

TEST_F(CardMonitorLogTest, TrimRepeatsWhileTheLogStaysTooLong) {
    Fill(30, 2000); // 60029 characters: 11 lines leave 38018, 22 leave 16007
    log.AddColoredLine("new", LogColour::Maroon);
    ASSERT_EQ(lines.Lines().size(), 9u);
    EXPECT_EQ(lines.Lines().front().text.substr(0, 8), "line 22.");
    EXPECT_EQ(lines.Lines().back(), (LogLine{"new", LogColour::Maroon}));
}

TEST_F(CardMonitorLogTest, OneHugeLineIsDroppedAndTheNewLineKept) {
    lines.AppendLine(std::string(40000, 'x'), std::nullopt);
    log.AddLine("new");
    // The log holds fewer than 11 lines here, so the trim must cope with running out of lines and
    // still let the new one in.
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{"new", std::nullopt}}));
}

} // namespace
