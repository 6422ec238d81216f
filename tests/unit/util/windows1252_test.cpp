// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the conversion between UTF-8 and Windows-1252 in both directions. One table holds pairs
// that must convert exactly either way; a second feeds only Cp1252, with malformed or unmappable
// text that cannot come back as it was. A final loop starts from the code page side and covers all
// 256 byte values.
struct CodingCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

class Windows1252BothWays : public testing::TestWithParam<CodingCase> {};

TEST_P(Windows1252BothWays, ConvertsAndComesBack) {
    const CodingCase& c = GetParam();
    EXPECT_EQ(Cp1252(c.utf8), c.cp1252);
    EXPECT_EQ(Utf8FromCp1252(c.cp1252), c.utf8);
}

// Each row's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores. The zero byte is built with a count, because a plain "\0" literal would
// give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, Windows1252BothWays,
    testing::Values(CodingCase{"Ascii", "QOR 90 00", "QOR 90 00"},
                    CodingCase{"Umlauts", "ÄÖÜäöüß", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"},
                    CodingCase{"Accents", "État", "\xC9tat"}, CodingCase{"Euro", "€", "\x80"},
                    CodingCase{"UndefinedByte81", "\xC2\x81", "\x81"},
                    CodingCase{"UndefinedByte9D", "\xC2\x9D", "\x9D"},
                    CodingCase{"ZeroByte", std::string(1, '\0'), std::string(1, '\0')},
                    CodingCase{"Quotes", "„“–…", "\x84\x93\x96\x85"}, CodingCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<CodingCase>& info) { return std::string(info.param.name); });

struct OneWayCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

class Cp1252OneWay : public testing::TestWithParam<OneWayCase> {};

TEST_P(Cp1252OneWay, TakesMalformedBytesAsTheyAre) {
    EXPECT_EQ(Cp1252(GetParam().utf8), GetParam().cp1252);
}

// Malformed bytes pass through unchanged: E2 promises three bytes, but in E2 82 'x' the third is
// no continuation, so all three stay. A valid character outside the code page gives one '?'
// however many bytes it had, as F0 9F 98 80 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252OneWay,
    testing::Values(OneWayCase{"LoneContinuation", "a\x80z", "a\x80z"},
                    OneWayCase{"InvalidLead", "a\xFFz", "a\xFFz"},
                    OneWayCase{"CutOffAtEnd", "Gr\xC3", "Gr\xC3"},
                    OneWayCase{"CutOffBeforeAscii", "\xE2\x82x", "\xE2\x82x"},
                    OneWayCase{"OverlongTwoBytes", "\xC0\x80", "\xC0\x80"},
                    OneWayCase{"OverlongThreeBytes", "\xE0\x80\x80", "\xE0\x80\x80"},
                    OneWayCase{"OverlongFourBytes", "\xF0\x80\x80\xC4", "\xF0\x80\x80\xC4"},
                    OneWayCase{"NotInCodePage", "Ω", "?"},
                    OneWayCase{"OutsideBmp", "\xF0\x9F\x98\x80", "?"}),
    [](const testing::TestParamInfo<OneWayCase>& info) { return std::string(info.param.name); });

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Cp1252(Utf8FromCp1252(byte)), byte) << "byte " << b;
    }
}

} // namespace
