// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MonthLabel.h"
#include "util/ConversionError.h"

#include <gtest/gtest.h>

namespace {
// Checks month labels in both directions: each case builds a label from a distance and a base
// month, then reads the key, the month and the distance back from that text alone. Two further
// tests hand the reading functions malformed texts and expect ConversionError.
struct LabelCase {
    int distance;
    int baseMonth;
    int baseYear;
    const char* label;
    const char* key;
};

class MonthLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(MonthLabelTest, LabelAndKeyBack) {
    const LabelCase& c = GetParam();
    const std::string label = MonthLabel(c.distance, c.baseMonth, c.baseYear);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(label.size(), MonthLabelLength);
    EXPECT_EQ(MonthKey(label), c.key);
    const std::string key = c.key;
    // The key is year then month, so 200901 splits into 01 and 2009 and must match the label's
    // 01/2009.
    EXPECT_EQ(LabelMonth(label), key.substr(4, 2) + "/" + key.substr(0, 4));
    EXPECT_EQ(LabelDistance(label), c.distance);
}

// The distance carries into the year: 2 from 11/2008 gives 01/2009, while 11 from 01/2008 stays in
// 2008.
INSTANTIATE_TEST_SUITE_P(Distances, MonthLabelTest,
                         testing::Values(LabelCase{0, 11, 2008, "+  0 | 11/2008", "200811"},
                                         LabelCase{1, 11, 2008, "+  1 | 12/2008", "200812"},
                                         LabelCase{2, 11, 2008, "+  2 | 01/2009", "200901"},
                                         LabelCase{13, 11, 2008, "+ 13 | 12/2009", "200912"},
                                         LabelCase{11, 1, 2008, "+ 11 | 12/2008", "200812"},
                                         LabelCase{12, 1, 2008, "+ 12 | 01/2009", "200901"},
                                         LabelCase{58, 1, 2008, "+ 58 | 11/2012", "201211"},
                                         LabelCase{255, 1, 2008, "+255 | 04/2029", "202904"},
                                         LabelCase{100, 12, 1999, "+100 | 04/2008", "200804"},
                                         LabelCase{0, 1, 999, "+  0 | 01/0999", "099901"}));

TEST(MonthKey, TextsOfAnotherLengthAreConversionErrors) {
    // Empty, one character too long and one too short.
    for (const char* text : {"", "+  0 | 01/10000", "+  0 | 1/2008"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MonthKey(text), ConversionError);
        EXPECT_THROW(LabelMonth(text), ConversionError);
        EXPECT_THROW(LabelDistance(text), ConversionError);
    }
}

TEST(LabelDistance, NoNumberBeforeTheBarIsAConversionError) {
    // These texts have the full length, so the error must come from the three places after the
    // plus sign.
    for (const char* text :
         {"+    | 01/2008", "+ x1 | 01/2008", "+1 2 | 01/2008", "+ -1 | 01/2008"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(LabelDistance(text), ConversionError);
    }
}
} // namespace
