// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/HexText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the conversions between hex text and bytes, from single digits and digit pairs up to
// whole strings. Tables hold the edge cases, and loops over the 256 byte values compare against an
// independent digit set or convert there and back. Digit and pair lookups report bad characters,
// by 255 and by an empty optional, while reading a whole text accepts them.
struct DigitCase {
    char c;
    unsigned char value;
};

TEST(HexDigitValue, DigitsOfBothCasesAndEverythingElse) {
    // '/', ':', '@' and '`' sit directly beside the digit and letter ranges and catch comparisons
    // that are off by one. 0xC4 is negative where char is signed, which would break a lookup that
    // uses the character directly as an index.
    const DigitCase cases[] = {
        {'0', 0},   {'9', 9},   {'A', 10},  {'F', 15},   {'a', 10},
        {'f', 15},  {'G', 255}, {'g', 255}, {' ', 255},  {'/', 255},
        {':', 255}, {'@', 255}, {'`', 255}, {'\0', 255}, {static_cast<char>(0xC4), 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexDigitValue(c.c), c.value) << "character " << static_cast<int>(c.c);
    }
}

TEST(HexDigitValue, EveryByteAgreesWithTheDigitSet) {
    const std::string digits = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Lower-case a to f are moved to upper case, 32 codes down, so one digit set serves both;
        // the position found is the digit's value.
        const auto upper = digits.find(static_cast<char>(b >= 'a' && b <= 'f' ? b - 32 : b));
        const unsigned char expected = upper == std::string::npos ? 255 : upper;
        EXPECT_EQ(HexDigitValue(c), expected) << "byte " << b;
    }
}

struct PairCase {
    char high;
    char low;
    std::optional<unsigned char> value;
};

// One bad character is enough to give no value, whichever side it is on. A blank or a minus sign
// counts as bad too.
TEST(HexPairValue, TwoDigitsOfEitherCaseOrNothing) {
    const PairCase cases[] = {
        {'0', '0', 0x00},         {'9', '0', 0x90},          {'F', 'F', 0xFF},
        {'a', 'b', 0xAB},         {'A', 'b', 0xAB},          {'0', 'f', 0x0F},
        {'G', '0', std::nullopt}, {'0', 'g', std::nullopt},  {' ', '1', std::nullopt},
        {'1', ' ', std::nullopt}, {'\0', '0', std::nullopt}, {'-', '1', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexPairValue(c.high, c.low), c.value) << "pair " << c.high << c.low;
    }
}

// A single byte gives exactly two digits, high one first, including a leading zero, so both
// indexes are valid.
TEST(HexPairValue, EveryByteReadBackFromItsDigits) {
    for (int b = 0; b < 256; ++b) {
        const std::string digits = BytesToHexDigits(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(HexPairValue(digits[0], digits[1]), static_cast<unsigned char>(b))
            << "byte " << b;
    }
}

struct BytesCase {
    std::string text;
    std::string bytes;
};

class HexTextToBytesTable : public testing::TestWithParam<BytesCase> {};

TEST_P(HexTextToBytesTable, ReadsLeniently) {
    EXPECT_EQ(HexTextToBytes(GetParam().text), GetParam().bytes);
}

// Blanks separate groups, and within a group digits are taken in pairs; a digit left over becomes
// a byte of its own, so "123" gives 12 03. Characters that are not hex digits count as zero
// instead of failing: "G1" gives 01 and "zz" gives 00. A tab is such a character and no separator:
// in "12\t34" it pairs with the 3 to give 03, and the 4 left over gives 04.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextToBytesTable,
    testing::Values(BytesCase{"", ""}, BytesCase{"90 00", std::string("\x90\x00", 2)},
                    BytesCase{"7", "\x07"}, BytesCase{"123", "\x12\x03"},
                    BytesCase{"00  A4", std::string("\x00\xA4", 2)}, BytesCase{"  0A ", "\x0A"},
                    BytesCase{"   ", ""},
                    BytesCase{"00 b2 86 00 00", std::string("\x00\xB2\x86\x00\x00", 5)},
                    BytesCase{"00 B2 86 00 00", std::string("\x00\xB2\x86\x00\x00", 5)},
                    BytesCase{"D2760001", std::string("\xD2\x76\x00\x01", 4)},
                    BytesCase{"G1", "\x01"}, BytesCase{"1G", "\x10"},
                    BytesCase{"zz", std::string(1, '\0')}, BytesCase{"1 2 3", "\x01\x02\x03"},
                    BytesCase{"ff", "\xFF"}, BytesCase{"12\t34", "\x12\x03\x04"}));

// Shared by the two tables below, which differ in the blanks between bytes.
struct HexTextCase {
    std::string bytes;
    std::string text;
};

class BytesToHexTextTable : public testing::TestWithParam<HexTextCase> {};

TEST_P(BytesToHexTextTable, WritesProducedForm) {
    EXPECT_EQ(BytesToHexText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, BytesToHexTextTable,
                         testing::Values(HexTextCase{"", ""}, HexTextCase{"\x0A", "0A"},
                                         HexTextCase{std::string("\x90\x00", 2), "90 00"},
                                         HexTextCase{"\xFF\x01\xab", "FF 01 AB"},
                                         HexTextCase{std::string(1, '\0'), "00"}));

class BytesToHexDigitsTable : public testing::TestWithParam<HexTextCase> {};

TEST_P(BytesToHexDigitsTable, WritesDigitsWithoutBlanks) {
    EXPECT_EQ(BytesToHexDigits(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, BytesToHexDigitsTable,
                         testing::Values(HexTextCase{"", ""}, HexTextCase{"\x0A", "0A"},
                                         HexTextCase{std::string("\x90\x00", 2), "9000"},
                                         HexTextCase{"\xFF\x01\xab", "FF01AB"},
                                         HexTextCase{std::string(1, '\0'), "00"}));

TEST(HexText, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string text = BytesToHexText(all);
    // Two digits per byte and a blank between neighbours, none after the last: 767 characters.
    EXPECT_EQ(text.size(), 256u * 3 - 1);
    EXPECT_EQ(HexTextToBytes(text), all);
}

} // namespace
