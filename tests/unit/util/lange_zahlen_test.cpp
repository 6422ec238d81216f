// SPDX-License-Identifier: GPL-3.0-or-later
#include "Int128Text.h"
#include "util/ConversionError.h"
#include "util/LangeZahlen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Exercises TLangeZahlen, which adds and multiplies decimal numbers of arbitrary length held as
// text or as lists of digits. Tables fix how leading zeros, empty operands and non-digits are
// treated, further tests cover the conversion between text and list, and random operands are
// compared with 128-bit arithmetic. Leading zeros are part of the results, so the comparisons are
// on text and not on value.
struct ArithmeticCase {
    std::string x;
    std::string y;
    std::string result;
};

class Addiere : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Addiere, KeepsLeadingZeros) {
    const ArithmeticCase& c = GetParam();
    EXPECT_EQ(TLangeZahlen().Addiere(c.x, c.y), c.result);
}

// The sum is as long as the longer operand, plus one digit if a carry is left: "12" and "0034"
// give "0046", "999" and "1" give "1000". An empty operand adds nothing, and two of them give an
// empty text rather than "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, Addiere,
    testing::Values(ArithmeticCase{"999", "1", "1000"}, ArithmeticCase{"5", "", "5"},
                    ArithmeticCase{"", "5", "5"}, ArithmeticCase{"", "", ""},
                    ArithmeticCase{"007", "3", "010"}, ArithmeticCase{"12", "0034", "0046"},
                    ArithmeticCase{"0", "0", "0"}, ArithmeticCase{"5", "5", "10"},
                    ArithmeticCase{"1", "99999999999999999999999999999",
                                   "100000000000000000000000000000"}));

class Multipliziere : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Multipliziere, KeepsLeadingZeros) {
    const ArithmeticCase& c = GetParam();
    EXPECT_EQ(TLangeZahlen().Multipliziere(c.x, c.y), c.result);
}

// The product has at least as many digits as both operands together less one, even if they are
// zeros: "16" times "00" has 2 + 2 - 1 = 3 digits, "000". A final carry adds one more, as in
// "9801". An empty operand gives an empty product, not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, Multipliziere,
    testing::Values(ArithmeticCase{"99", "99", "9801"}, ArithmeticCase{"10", "10", "100"},
                    ArithmeticCase{"16", "0", "00"}, ArithmeticCase{"16", "00", "000"},
                    ArithmeticCase{"0", "5", "0"}, ArithmeticCase{"007", "2", "014"},
                    ArithmeticCase{"", "5", ""}, ArithmeticCase{"5", "", ""},
                    ArithmeticCase{"", "", ""}, ArithmeticCase{"16", "16", "256"},
                    ArithmeticCase{"123456789", "987654321", "121932631112635269"}));

struct PowerCase {
    std::string v;
    int n;
    std::string result;
};

class MalPotenz16 : public testing::TestWithParam<PowerCase> {};

TEST_P(MalPotenz16, MultipliesByPowersOfSixteen) {
    const PowerCase& c = GetParam();
    EXPECT_EQ(TLangeZahlen().MalPotenz16(c.v, c.n), c.result);
}

// Exponent 0 returns the text unchanged. A zero grows by one digit per factor of 16, so "0" with
// exponent 2 gives "000". The last row is 2^64, one more than an unsigned 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Cases, MalPotenz16,
                         testing::Values(PowerCase{"1", 0, "1"}, PowerCase{"1", 1, "16"},
                                         PowerCase{"1", 2, "256"}, PowerCase{"3", 3, "12288"},
                                         PowerCase{"0", 2, "000"}, PowerCase{"15", 0, "15"},
                                         PowerCase{"1", 16, "18446744073709551616"}));

struct BadOperands {
    std::string x;
    std::string y;
};

class NonDigitOperand : public testing::TestWithParam<BadOperands> {};

// Both operations have to reject the pair, whichever operand holds the bad character. Signs,
// blanks and decimal points count as bad; an empty operand does not, as the tables above show.
TEST_P(NonDigitOperand, RaisesTheConversionError) {
    const BadOperands& c = GetParam();
    EXPECT_THROW(TLangeZahlen().Addiere(c.x, c.y), ConversionError);
    EXPECT_THROW(TLangeZahlen().Multipliziere(c.x, c.y), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonDigitOperand,
                         testing::Values(BadOperands{"1a", "2"}, BadOperands{"2", "A"},
                                         BadOperands{" 1", "2"}, BadOperands{"-1", "2"},
                                         BadOperands{"1", "+2"}, BadOperands{"1", "2.5"},
                                         BadOperands{std::string(1, '\0'), "1"}));

TEST(TLangeZahlen, TextZuListeKeepsTextOrderWithTheCursorOnTheLast) {
    const TLangeZahlen zahlen;
    const auto liste = zahlen.TextZuListe("4071");
    EXPECT_EQ(liste->Anzahl(), 4);
    // Read before the cursor is moved, so this checks where TextZuListe leaves it: on the last
    // digit, the units. One step forward then reaches the end.
    EXPECT_EQ(liste->Lesen(), 1);
    liste->Vor();
    EXPECT_TRUE(liste->AmEnde());
    liste->GeheZu(1);
    EXPECT_EQ(liste->Lesen(), 4);
}

// Neither direction trims zeros, and an empty text goes through an empty list and back.
TEST(TLangeZahlen, ListeZuTextOfTextZuListeGivesTheText) {
    const TLangeZahlen zahlen;
    for (const std::string text : {"", "0", "000", "0123456789"}) {
        EXPECT_EQ(zahlen.ListeZuText(zahlen.TextZuListe(text)), text);
    }
}

// The same two lists serve three calculations. The counts alone would miss changed digits, so the
// sum is taken once more at the end, with the operands swapped.
TEST(TLangeZahlen, ListOperationsLeaveTheOperandsIntact) {
    const TLangeZahlen zahlen;
    const auto a = zahlen.TextZuListe("123");
    const auto b = zahlen.TextZuListe("45");
    EXPECT_EQ(zahlen.ListeZuText(zahlen.AddiereListen(*a, *b)), "168");
    EXPECT_EQ(zahlen.ListeZuText(zahlen.MultipliziereListen(*a, *b)), "5535");
    EXPECT_EQ(a->Anzahl(), 3);
    EXPECT_EQ(b->Anzahl(), 2);
    EXPECT_EQ(zahlen.ListeZuText(zahlen.AddiereListen(*b, *a)), "168");
}

// Random non-zero operands without leading zeros agree with 128-bit
// arithmetic (a zero operand gives a product of zeros, covered above); 19
// digits each keep the product below 2^128.
TEST(TLangeZahlen, AgreesWith128BitArithmetic) {
    // The fixed seed repeats the same operands on each run with the same standard library.
    std::mt19937_64 random(20120531);
    std::uniform_int_distribution<int> length(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    const TLangeZahlen zahlen;
    for (int round = 0; round < 400; ++round) {
        unsigned __int128 values[2] = {0, 0};
        std::string texts[2];
        for (int k = 0; k < 2; ++k) {
            const int n = length(random);
            for (int i = 0; i < n; ++i) {
                // The first digit is mapped to 1 to 9 (0 and 9 both become 1). A leading zero
                // would be kept in the product but not by DecimalOf, and the texts would differ.
                const int d = i == 0 ? 1 + digit(random) % 9 : digit(random);
                texts[k] += static_cast<char>('0' + d);
                // The number grows in step with its text, so the reference does not depend on any
                // conversion under test.
                values[k] = values[k] * 10 + static_cast<unsigned>(d);
            }
        }
        EXPECT_EQ(zahlen.Addiere(texts[0], texts[1]), DecimalOf(values[0] + values[1]))
            << texts[0] << " + " << texts[1];
        EXPECT_EQ(zahlen.Multipliziere(texts[0], texts[1]), DecimalOf(values[0] * values[1]))
            << texts[0] << " * " << texts[1];
    }
}

} // namespace
