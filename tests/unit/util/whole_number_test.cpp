// SPDX-License-Identifier: GPL-3.0-or-later
// Digit strings as whole numbers: the shortest form of each kind of card
// amount, what is no number, and where doubles stop being exact.

#include "util/WholeNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
TEST(WholeNumber, ShortestInteger) {
    struct Case {
        std::string text;
        std::optional<std::string> shortest;
    };
    const Case cases[] = {
        {"00001523450", "1523450"},
        {"-00000004590", "-4590"},
        {"1523450", "1523450"},
        {"0", "0"},
        {"00000000000", "0"},
        {"-0", "0"},
        {"-000", "0"},
        {"0700", "700"},
        {"7", "7"},
        {"-7", "-7"},
        {"000" + std::string(40, '9'), std::string(40, '9')},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"12:4", std::nullopt}, // a nibble A as BcdToSignedText writes it
        {"0?", std::nullopt},
        {"+12", std::nullopt},
        {" 12", std::nullopt},
        {"12-", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestInteger(c.text), c.shortest) << '"' << c.text << '"';
    }
}

TEST(WholeNumber, ExactInDoubleUpToTwoToThe53Minus1) {
    struct Case {
        const char* shortest;
        bool exact;
    };
    const Case cases[] = {
        {"0", true},
        {"-1", true},
        {"999999999999999", true},
        {"9007199254740991", true},
        {"-9007199254740991", true},
        {"9007199254740992", false},
        {"-9007199254740992", false},
        {"9100000000000000", false},
        {"1000000000000000", true},
        {"10000000000000000", false},
        {"12345678901234567890", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactInDouble(c.shortest), c.exact) << c.shortest;
    }
}

// The boundary is where a double gives neighbouring integers the same value.
TEST(WholeNumber, BoundaryAgreesWithDoubles) {
    const double largest = 9007199254740991.0;
    EXPECT_NE(largest, largest - 1);
    EXPECT_EQ(largest + 1, largest + 2);
}
} // namespace
