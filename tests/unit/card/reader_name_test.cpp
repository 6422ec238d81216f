// SPDX-License-Identifier: GPL-3.0-or-later
// A reader's name as PC/SC gives it (UTF-8), shown as UTF-8 and carried in
// the monitor's Windows-1252 lines.

#include "card/ReaderName.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderName, ShownAndInTheMonitorsCodePage) {
    const struct {
        const char* name;
        std::string pcsc;
        std::string utf8;
        std::string cp1252;
    } cases[] = {
        {"ASCII", "Virtual PCD 00 00", "Virtual PCD 00 00", "Virtual PCD 00 00"},
        {"umlaut", "Lesegerät 00 00", "Lesegerät 00 00", "Leseger\xE4t 00 00"},
        {"euro sign, in Windows-1252 at 0x80", "€ Reader", "€ Reader", "\x80 Reader"},
        {"characters Windows-1252 lacks", "Čtečka 读卡器", "Čtečka 读卡器", "?te?ka ???"},
        {"four-byte character", "Reader \xF0\x9F\x92\xB3", "Reader \xF0\x9F\x92\xB3", "Reader ?"},
        // Not UTF-8 at all: shown as U+FFFD, never as bytes a terminal reads.
        {"a Latin-1 byte", "Leseger\xE4t", "Leseger\xEF\xBF\xBDt", "Leseger?t"},
        {"cut sequence", "Reader \xC3", "Reader \xEF\xBF\xBD", "Reader ?"},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReaderNameUtf8(c.pcsc), c.utf8);
        EXPECT_EQ(ReaderNameCp1252(c.pcsc), c.cp1252);
    }
}

} // namespace
