// SPDX-License-Identifier: GPL-3.0-or-later
// Months, amounts and counts in the card's byte forms, and their sums.

#include "CardValues.h"

#include <gtest/gtest.h>

namespace {

// Texts go through the parsers, and the results are compared as spaced hex, so a mismatch shows
// the exact bytes. Two tables of cases drive amount formatting and amount sums, and the plain
// tests cover refused input, months and counts. Amounts and months become BCD, while counts are
// summed as binary bytes. A refused text or byte string gives a result that tests as false.
struct AmountCase {
    const char* text;
    const char* bcd;
};

class AmountBcd : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountBcd, SignNibbleAndPadding) {
    const auto amount = ParseAmount(GetParam().text);
    ASSERT_TRUE(amount);
    EXPECT_EQ(HexText(amount->Bcd()), GetParam().bcd);
}

// The sign nibble comes last, C or D, and a zero nibble goes in front when digits and sign do not
// fill whole bytes: 1234 plus C is five nibbles, so it becomes 01 23 4C.
const AmountCase Amounts[] = {
    {"01234", "01 23 4C"}, {"-01234", "01 23 4D"}, {"1234", "01 23 4C"},
    {"0", "0C"},           {"-5", "5D"},           {"000000000000000", "00 00 00 00 00 00 00 0C"},
};
INSTANTIATE_TEST_SUITE_P(Amounts, AmountBcd, ::testing::ValuesIn(Amounts));

struct SumCase {
    const char* a;
    const char* b;
    bool negative;
    const char* digits;
};

class AmountSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(AmountSums, KeepTheWiderWidth) {
    const Amount sum = AddAmounts(*ParseAmount(GetParam().a), *ParseAmount(GetParam().b));
    EXPECT_EQ(sum.negative, GetParam().negative);
    EXPECT_EQ(sum.digits, GetParam().digits);
}

// Leading zeros survive, so -00012 and -3 give 00015, but a carry may widen the result: 999 and 1
// give 1000. A zero sum is not negative.
const SumCase Sums[] = {
    {"0100", "0250", false, "0350"}, {"0100", "-0250", true, "0150"}, {"999", "1", false, "1000"},
    {"-5", "5", false, "0"},         {"-00012", "-3", true, "00015"},
};
INSTANTIATE_TEST_SUITE_P(Sums, AmountSums, ::testing::ValuesIn(Sums));

TEST(CardValues, RefusedTexts) {
    for (const char* bad : {"", "-", "1.5", "12a", "+1", "1234567890123456"}) {
        EXPECT_FALSE(ParseAmount(bad)) << bad;
    }
    for (const char* bad : {"2024-13", "2024-00", "2024-1", "24-01", "2024/01", "abcd-01"}) {
        EXPECT_FALSE(ParseYearMonth(bad)) << bad;
    }
    // Three digits cannot fill whole bytes.
    EXPECT_FALSE(DigitsBcd("190"));
    EXPECT_FALSE(DigitsBcd("19a0"));
    EXPECT_FALSE(YearMonthFromBcd({0x20, 0x12, 0x13}));
    EXPECT_FALSE(YearMonthFromBcd({0x20, 0x1A, 0x01}));
    EXPECT_FALSE(YearMonthFromBcd({0x20, 0x12}));
}

TEST(CardValues, MonthBcdBothWays) {
    const auto month = ParseYearMonth("2012-05");
    ASSERT_TRUE(month);
    EXPECT_EQ(HexText(month->Bcd()), "20 12 05");
    EXPECT_EQ(YearMonthFromBcd({0x20, 0x12, 0x05}), month);
    // Index counts months across the year's end: 11/2008 to 01/2009 is 2.
    EXPECT_EQ(ParseYearMonth("2009-01")->Index() - ParseYearMonth("2008-11")->Index(), 2);
}

TEST(CardValues, CountSumsGrowWhenNeeded) {
    EXPECT_EQ(HexText(AddNumbers({0x00, 0x05}, {0x03})), "00 08");
    // The carry out of the top byte adds a new byte in front.
    EXPECT_EQ(HexText(AddNumbers({0xFF}, {0x01})), "01 00");
    EXPECT_EQ(HexText(AddNumbers({}, {})), "");
}

} // namespace
