// SPDX-License-Identifier: GPL-3.0-or-later
// A profile's replacement answers win over the card's own.

#include "SimTestCard.h"

#include <gtest/gtest.h>

namespace {

// Checks replacement answers at two levels: through a whole card whose profile carries overrides,
// and on single patterns. The first group adds four overrides to the shared test profile and asks
// the card, the second parses a pattern and matches it against command bytes directly.
struct Overridden {
    const char* command;
    const char* answer;
};

class OverriddenAnswers : public ::testing::TestWithParam<Overridden> {};

TEST_P(OverriddenAnswers, FirstMatchingPatternAnswers) {
    std::string json = TestProfileJson();
    // The last brace closes the profile object, so the list goes in as its final member. The third
    // entry can never answer, because the first already covers its command.
    json.insert(json.rfind('}'), R"(, "overrides": [
        {"command": "00 CA 01 F1 *", "answer": "C1 01"},
        {"command": "00 B0 ?? ?? 00", "answer": "6F 00"},
        {"command": "00 CA 01 F1 00", "answer": "90 00"},
        {"command": "80 42 03 00 14 *", "answer": ")" +
                                     std::string(600, 'A') + R"("}])");
    VirtualCard card(ParseCardProfile(json, "."));
    const std::string answer = Ask(card, GetParam().command);
    // Stands for the long answer: 600 digits are 300 bytes, written as two digits and a space
    // each, less the last space, 899 characters.
    if (std::string(GetParam().answer) == "300xAA") {
        EXPECT_EQ(answer.size(), 300u * 3 - 1);
        EXPECT_EQ(answer.substr(0, 5), "AA AA");
    } else {
        EXPECT_EQ(answer, GetParam().answer);
    }
}

const Overridden Cases[] = {
    // Truncated status object; also without Le, since "*" takes no bytes too.
    {"00 CA 01 F1 00", "C1 01"},
    {"00 CA 01 F1", "C1 01"},
    {"00 CA 01 F2 00", "D0 03 20 08 11 D4 03 02 00 01 90 00"},
    {"00 B0 01 00 00", "6F 00"},
    // Six bytes do not match the five of the pattern: the card's own answer.
    {"00 B0 01 00 01 00", "69 86"},
    // An oversized report answer.
    {"80 42 03 00 14 CD 04 20 25 03 01 CE 02 12 30 D0 03 20 08 11 D1 03 20 08 11 00", "300xAA"},
};
INSTANTIATE_TEST_SUITE_P(Overrides, OverriddenAnswers, ::testing::ValuesIn(Cases));

struct Pattern {
    const char* pattern;
    const char* command;
    bool matches;
};

class OverridePatterns : public ::testing::TestWithParam<Pattern> {};

TEST_P(OverridePatterns, Match) {
    const auto entry = ParseOverridePattern(GetParam().pattern);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Matches(*ParseHexBytes(GetParam().command)), GetParam().matches);
}

// Spaces and letter case do not matter. Without a final "*" the lengths must agree exactly.
const Pattern Patterns[] = {
    {"00 A4 04 00", "00 A4 04 00", true},
    {"00 A4 04 00", "00 A4 04", false},
    {"00 A4 04 00", "00 A4 04 00 00", false},
    {"00a40400", "00 A4 04 00", true},
    {"00 ?? 04 00", "00 FF 04 00", true},
    {"00 ?? 04 00", "01 FF 04 00", false},
    {"*", "", true},
    {"00 *", "", false},
    {"00 A4 *", "00 A4 00 0C 02 3F 00", true},
    {"00 A4 *", "00 B0 00", false},
};
INSTANTIATE_TEST_SUITE_P(Patterns, OverridePatterns, ::testing::ValuesIn(Patterns));

TEST(OverridePatterns, MalformedPatternsAreRefused) {
    // Half a byte, a digit that is not hex, a "*" before the end and a single "?".
    for (const char* bad : {"0", "00 A", "0G", "00 * 00", "?"}) {
        EXPECT_FALSE(ParseOverridePattern(bad)) << bad;
    }
}

} // namespace
