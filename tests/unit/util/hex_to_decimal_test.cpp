// SPDX-License-Identifier: GPL-3.0-or-later
#include "Int128Text.h"
#include "util/ConversionError.h"
#include "util/HexToDecimal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct HexCase {
    std::string hex;
    std::string decimal;
};

class HexToDecimalTable : public testing::TestWithParam<HexCase> {};

TEST_P(HexToDecimalTable, GivesTheDecimalText) {
    EXPECT_EQ(HexToDecimal(GetParam().hex), GetParam().decimal);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexToDecimalTable,
                         testing::Values(HexCase{"1", "1"}, HexCase{"F", "15"}, HexCase{"f", "15"},
                                         HexCase{"10", "16"}, HexCase{"FF", "255"},
                                         HexCase{"ff", "255"}, HexCase{"100", "256"},
                                         HexCase{"1A2B", "6699"}, HexCase{"1a2B", "6699"},
                                         HexCase{"FFFFFFFFFFFFFFFF", "18446744073709551615"},
                                         HexCase{"0", "0"}, HexCase{"0F", "15"},
                                         HexCase{"00F", "015"}, HexCase{"000", "000"},
                                         HexCase{"0100", "0256"}, HexCase{"00FFFF", "065535"},
                                         HexCase{"1000", "4096"}, HexCase{"A0", "160"}));

class HexToDecimalError : public testing::TestWithParam<std::string> {};

TEST_P(HexToDecimalError, RaisesTheConversionError) {
    EXPECT_THROW(HexToDecimal(GetParam()), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexToDecimalError,
                         testing::Values("", "G", "1G", "G1", " 1", "1 ", "0x1F", "-1",
                                         std::string(1, '\0')));

// The decimal text of a hex text as the conversion keeps leading zeros: each
// zero digit at weight w adds the term 0 × 16^w written with w+1 zeros, so a
// text with a leading zero digit gives a result at least as long as itself;
// below a non-zero digit such zero terms are always shorter than the value.
std::string ExpectedDecimal(const std::string& hex, unsigned __int128 value) {
    std::string decimal = DecimalOf(value);
    if (hex.size() > 1 && hex[0] == '0' && decimal.size() < hex.size()) {
        decimal.insert(0, hex.size() - decimal.size(), '0');
    }
    return decimal;
}

TEST(HexToDecimal, AgreesWith128BitArithmetic) {
    const std::string digits = "0123456789ABCDEFabcdef";
    std::mt19937 random(1110);
    std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
    std::uniform_int_distribution<int> zeros(0, 3);
    for (std::size_t length = 1; length <= 32; ++length) {
        for (int round = 0; round < 8; ++round) {
            std::string hex;
            unsigned __int128 value = 0;
            // Every third text starts with up to three zero digits to cover their padding.
            const std::size_t leading =
                round % 3 == 0 ? std::min<std::size_t>(length, zeros(random)) : 0;
            for (std::size_t i = 0; i < length; ++i) {
                const char c = i < leading ? '0' : digits[pick(random)];
                hex += c;
                const auto d =
                    static_cast<unsigned>(digits.find(static_cast<char>(c >= 'a' ? c - 32 : c)));
                value = value * 16 + d;
            }
            EXPECT_EQ(HexToDecimal(hex), ExpectedDecimal(hex, value)) << hex;
        }
    }
}

} // namespace
