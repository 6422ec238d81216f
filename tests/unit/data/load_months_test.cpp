// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardFixture.h"
#include "data/read/DataObjectReaders.h"
#include "data/read/LoadMonths.h"
#include "util/ConversionError.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {
// Runs LoadMonths against a card whose answers are scripted as hex text, and checks what reaches
// the tree, the view and the summary. The answer carries a first month in decimal digits (C1) and
// a list of one-byte distances from it in months (C2). An accepted distance becomes a node under
// MonthsNode, in the order of the list, and the first and last accepted months go to the report
// step. The tests put their own step, or none, in its place, so no report is read from the card.
// Refused months appear as lines in the summary, while a first month that is not decimal throws.
struct MonthsCase {
    const char* name;
    const char* answer; // 01F2 with status word
    std::vector<std::string> labels;
    const char* reportRange; // first - last month asked for; "" when none
    const char* summary;     // UTF-8
};

// The parameter comes through WithParamInterface because CardFixture already brings the gtest base
// class; TestWithParam would add it a second time.
class LoadMonthsTest : public CardFixture, public testing::WithParamInterface<MonthsCase> {};

TEST_P(LoadMonthsTest, MonthNodesAndSummary) {
    const MonthsCase& c = GetParam();
    card.byCommand[BookedMonthsCommand] = c.answer;
    CardView view;
    view.ClearCardData();
    std::string range;
    CardReadSteps steps;
    // Stands in for the report reader: it notes the months it is asked for and appends a marker to
    // the text. A call would leave at least " - " in range, so an empty range proves that the step
    // was not called.
    steps.ReadMonthReport = [&range](CardData&, const std::string& first, const std::string& last,
                                     std::string& report) {
        range = BytesToHexText(first) + " - " + BytesToHexText(last);
        report += "\rBericht";
    };
    std::string summary;
    LoadMonths(access, view, summary, steps);

    std::vector<std::string> labels;
    // The fixed nodes fill the indexes below DesignNodeCount, so whatever follows was added by
    // LoadMonths.
    for (int index = DesignNodeCount; index < view.Tree().Count(); ++index) {
        EXPECT_EQ(view.Tree().Parent(index), MonthsNode);
        labels.push_back(view.Tree().Text(index));
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(range, c.reportRange);
    EXPECT_EQ(summary, Cp1252(c.summary));
    EXPECT_EQ(view.MonthsSummary(), Cp1252(c.summary));
    // This holds for the rows without a single accepted month too: the node is bound once the
    // answer could be read, not once it lists something.
    EXPECT_TRUE(view.Tree().IsBound(MonthsNode));
}

// Distances are binary, unlike the decimal first month: 3A is 58, and 58 months are 4 years and 10
// months, so 01/2008 leads to 11/2012. In the same way FF is 255, or 21 years and 3 months, and
// leads to 04/2029. The range follows the order of the list, not the calendar, so it may run
// backwards. Names must be unique and made of letters, digits and underscores, as gtest builds the
// test names from them.
INSTANTIATE_TEST_SUITE_P(
    Lists, LoadMonthsTest,
    testing::Values(MonthsCase{"YearChange",
                               "C1 03 20 08 11 C2 03 00 01 02 90 00",
                               {"+  0 | 11/2008", "+  1 | 12/2008", "+  2 | 01/2009"},
                               "20 08 11 - 20 09 01",
                               "\rBericht"},
                    MonthsCase{"LaterMonthFirst",
                               "C1 03 20 08 11 C2 02 02 00 90 00",
                               {"+  2 | 01/2009", "+  0 | 11/2008"},
                               "20 09 01 - 20 08 11",
                               "\rBericht"},
                    MonthsCase{"DistanceOfTheColon",
                               "C1 03 20 08 01 C2 02 3A 00 90 00",
                               {"+ 58 | 11/2012", "+  0 | 01/2008"},
                               "20 12 11 - 20 08 01",
                               "\rBericht"},
                    MonthsCase{"Distances13And255",
                               "C1 03 20 08 01 C2 02 0D FF 90 00",
                               {"+ 13 | 02/2009", "+255 | 04/2029"},
                               "20 09 02 - 20 29 04",
                               "\rBericht"},
                    MonthsCase{"NoMonths", "C1 03 20 08 11 C2 00 90 00", {}, "", "keine Einträge"},
                    // Months past 12/9999 are refused alone; the rest stand.
                    MonthsCase{"MonthsPastTheLastYear",
                               "C1 03 99 99 11 C2 04 01 03 00 02 90 00",
                               {"+  1 | 12/9999", "+  0 | 11/9999"},
                               "99 99 12 - 99 99 11",
                               "\rBericht\rMonat +3 liegt nach 12/9999 und ist abgelehnt"
                               "\rMonat +2 liegt nach 12/9999 und ist abgelehnt"},
                    MonthsCase{"OnlyMonthsPastTheLastYear",
                               "C1 03 99 99 12 C2 01 FF 90 00",
                               {},
                               "",
                               "keine Einträge\rMonat +255 liegt nach 12/9999 und ist abgelehnt"},
                    // The distances count from a first month that is no
                    // month: every month is refused, none named falsely.
                    MonthsCase{"FirstMonthZero",
                               "C1 03 20 24 00 C2 02 00 01 90 00",
                               {},
                               "",
                               "keine Einträge\rDer erste Monat der Karte, 00/2024, "
                               "ist kein Monat: alle Monate sind abgelehnt"},
                    MonthsCase{"FirstMonthThirteen",
                               "C1 03 20 24 13 C2 01 00 90 00",
                               {},
                               "",
                               "keine Einträge\rDer erste Monat der Karte, 13/2024, "
                               "ist kein Monat: alle Monate sind abgelehnt"},
                    MonthsCase{"FirstMonthNinetyNine",
                               "C1 03 99 99 99 C2 02 05 FF 90 00",
                               {},
                               "",
                               "keine Einträge\rDer erste Monat der Karte, 99/9999, "
                               "ist kein Monat: alle Monate sind abgelehnt"},
                    // Listing no month, nothing is refused.
                    MonthsCase{
                        "MonthZeroNoList", "C1 03 20 24 00 C2 00 90 00", {}, "", "keine Einträge"}),
    [](const testing::TestParamInfo<MonthsCase>& info) { return info.param.name; });

using LoadMonthsFailureTest = CardFixture;

// No answer is set for the month command, so the exchange fails. The unbound node is what tells
// this case from a card that lists no months.
TEST_F(LoadMonthsFailureTest, FailedExchangeAddsNothingAndLeavesNodeEighteenUnbound) {
    CardView view;
    view.ClearCardData();
    std::string summary;
    LoadMonths(access, view, summary, CardReadSteps{});
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    EXPECT_FALSE(view.Tree().IsBound(MonthsNode));
    EXPECT_EQ(summary, "");
}

TEST_F(LoadMonthsFailureTest, WithoutAReportStepTheSummaryStaysEmpty) {
    card.byCommand[BookedMonthsCommand] = "C1 03 20 08 11 C2 01 00 90 00";
    CardView view;
    view.ClearCardData();
    std::string summary;
    // A default CardReadSteps holds no report step; the month node must be added all the same.
    LoadMonths(access, view, summary, CardReadSteps{});
    EXPECT_EQ(view.Tree().Count(), DesignNodeCount + 1);
    EXPECT_TRUE(view.Tree().IsBound(MonthsNode));
    EXPECT_EQ(view.MonthsSummary(), "");
}

// The first answer has the digit A in the month, the second in the year. A month such as 13 is
// decimal and therefore gets a line in the summary instead of an exception.
TEST_F(LoadMonthsFailureTest, HeadThatIsNoDecimalNumberIsAConversionError) {
    for (const char* answer : {"C1 03 20 08 1A C2 01 00 90 00", "C1 03 2A 08 11 C2 01 00 90 00"}) {
        SCOPED_TRACE(answer);
        card.byCommand[BookedMonthsCommand] = answer;
        CardView view;
        view.ClearCardData();
        std::string summary;
        EXPECT_THROW(LoadMonths(access, view, summary, CardReadSteps{}), ConversionError);
        // The first month is converted before a node is added, so the throw leaves no half-filled
        // list.
        EXPECT_EQ(view.Tree().Count(), DesignNodeCount);
    }
}
} // namespace
