// SPDX-License-Identifier: GPL-3.0-or-later
// Minor units read as the currency's units, and sums of whole numbers of any
// length and sign: the arithmetic behind every total and decimal amount.

#include "util/MinorUnits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
TEST(MinorUnits, UnitsFromMinorUnits) {
    struct Case {
        std::string digits;
        int fractionDigits;
        std::optional<std::string> units;
    };
    const Case cases[] = {
        {"00001190560", 2, "11905.60"},
        {"-00000012000", 2, "-120.00"},
        {"5", 2, "0.05"},
        {"-5", 2, "-0.05"},
        {"50", 2, "0.50"},
        {"100", 2, "1.00"},
        {"0", 2, "0.00"},
        {"-000", 2, "0.00"},
        {"00001190560", 0, "1190560"},
        {"1234", 3, "1.234"},
        {"1", 3, "0.001"},
        {"1900", 4, "0.1900"},
        // 2^53 + 1 cents and far beyond: every digit kept.
        {"9007199254740993", 2, "90071992547409.93"},
        {"-123456789012345678901234567890", 2, "-1234567890123456789012345678.90"},
        {"12:4", 2, std::nullopt}, // a nibble A as the panel shows it
        {"", 2, std::nullopt},
        {"-", 2, std::nullopt},
        {"1 000", 2, std::nullopt},
        {"100", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitsFromMinorUnits(c.digits, c.fractionDigits), c.units)
            << '"' << c.digits << "\" with " << c.fractionDigits;
    }
}

TEST(MinorUnits, SumOfWholeNumbers) {
    struct Case {
        std::string a;
        std::string b;
        std::string sum;
    };
    const Case cases[] = {
        {"0", "0", "0"},
        {"1523450", "1610020", "3133470"},
        {"999", "1", "1000"},
        {"-4590", "-12000", "-16590"},
        {"1190560", "-12000", "1178560"},
        {"-1500", "1500", "0"},
        {"1500", "-1500", "0"},
        {"-1500", "1000", "-500"},
        {"1000", "-1500", "-500"},
        {"100000", "-1", "99999"},
        {"-1", "100000", "99999"},
        {"9007199254740991", "2", "9007199254740993"},
        {"99999999999999999999", "1", "100000000000000000000"},
        {"-100000000000000000000", "1", "-99999999999999999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SumOfWholeNumbers(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SumOfWholeNumbers(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
}
} // namespace
