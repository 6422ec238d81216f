// SPDX-License-Identifier: GPL-3.0-or-later
// The auditor's overview of the demo card's months: its columns, the totals
// against sums worked by hand, the period, a refused month and digits that
// are no number, which count in no total and are noted.

#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/overview/TurnoverChart.h"
#include "data/reports/CardCurrency.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {
using Cells = std::vector<std::optional<std::string>>;
using Totals = std::vector<std::optional<std::string>>;

// Without a fourth argument the container has no negative turnover at all, which is not the same
// as one of zero: the column for it depends on that. Both flags start as false, and a test sets
// overflow or vatRateChanged on the result.
ReportContainer Vat(const std::string& number, const std::string& turnover, const std::string& rate,
                    std::optional<std::string> negative = std::nullopt) {
    ReportContainer container{number, turnover, negative, rate, std::nullopt, false, false};
    return container;
}

// Carries a transaction count in place of a VAT rate, and leaves both flags unset rather than
// false.
ReportContainer Special(const std::string& name, const std::string& turnover,
                        const std::string& transactions) {
    return {name, turnover, std::nullopt, std::nullopt, transactions, std::nullopt, std::nullopt};
}

// An answered month: the report is present and the status word, the last field, stays empty.
// Refused builds the opposite pair.
BookedMonthReport Month(const std::string& month, std::vector<ReportContainer> containers) {
    DecodedReport report;
    report.state = "03";
    report.containers = std::move(containers);
    return {month, 0, "978", report, ""};
}

// Has no report, only a status word. Tests of an answer fault start from this and clear the word
// again.
BookedMonthReport Refused(const std::string& month) {
    return {month, 0, "978", std::nullopt, "6A 88"};
}

// The demo card's five booked months (examples/cards/demo.json).
std::vector<BookedMonthReport> DemoMonths() {
    // The overflow flag leaves the amount alone: 2298000 still counts in the totals, and the flag
    // shows up only in the row's flags.
    ReportContainer overflowing = Vat("1", "00002298000", "1900");
    overflowing.overflow = true;
    // A changed rate is likewise only flagged; the 350400 is part of container 2's sum.
    ReportContainer changed = Vat("2", "00000350400", "0700");
    changed.vatRateChanged = true;
    ReportContainer training = Special("training", "00000000500", "1");
    training.overflow = true;
    return {
        Month("10/2024", {Vat("1", "00001523450", "1900"), Vat("2", "00000412030", "0700"),
                          Special("training", "00000001000", "3")}),
        Month("11/2024",
              {Vat("1", "00001610020", "1900", "-00000004590"), Vat("2", "00000398870", "0700"),
               Vat("5", "00000000000", "0000"), Special("thirdParty", "00000025000", "4")}),
        Month("12/2024",
              {overflowing, Vat("2", "00000611510", "0700"), Vat("3", "00000012000", "1080"),
               Special("thirdParty", "00000031000", "5"),
               Special("deliveryNotes", "00000142300", "17")}),
        Month("01/2025",
              {Vat("1", "00001190560", "1900", "-00000012000"), changed,
               Vat("4", "00000004500", "1300"), Vat("6", "-00000001500", "0550", "-00000001500"),
               Special("deliveryNotes", "00000088000", "9"), training}),
        Month("02/2025", {Vat("1", "00001004400", "1900"), Vat("2", "00000287900", "0700"),
                          Special("thirdParty", "00000012000", "2"),
                          Special("deliveryNotes", "00000054000", "6"),
                          Special("training", "00000000000", "0")}),
    };
}

// Sets both bounds. MonthCount gives nullopt for a text it can't read, and an empty bound leaves
// that side open, so a mistyped month here would widen the period instead of failing.
MonthPeriod Period(const std::string& first, const std::string& last) {
    return {MonthCount(first), MonthCount(last)};
}

// Reduces the rows to their months in row order, so one comparison checks both which months were
// chosen and how they are sorted.
std::vector<std::string> RowMonths(const MonthOverview& overview) {
    std::vector<std::string> months;
    for (const OverviewRow& row : overview.rows) {
        months.push_back(row.month);
    }
    return months;
}

// Numbered containers come first, then the special ones in a fixed order, not in order of
// appearance: training is already in 10/2024 yet stands last. A negative turnover column exists
// only for containers that have such an amount in some month, here 1 and 6. Tests below address
// columns by position in this list: 0 is the turnover of container 1, 3 that of container 2, and
// 19 the transactions of training.
const std::vector<OverviewColumn> DemoColumns = {
    {"1", OverviewFigure::Turnover},
    {"1", OverviewFigure::NegativeTurnover},
    {"1", OverviewFigure::VatRate},
    {"2", OverviewFigure::Turnover},
    {"2", OverviewFigure::VatRate},
    {"3", OverviewFigure::Turnover},
    {"3", OverviewFigure::VatRate},
    {"4", OverviewFigure::Turnover},
    {"4", OverviewFigure::VatRate},
    {"5", OverviewFigure::Turnover},
    {"5", OverviewFigure::VatRate},
    {"6", OverviewFigure::Turnover},
    {"6", OverviewFigure::NegativeTurnover},
    {"6", OverviewFigure::VatRate},
    {"thirdParty", OverviewFigure::Turnover},
    {"thirdParty", OverviewFigure::Transactions},
    {"deliveryNotes", OverviewFigure::Turnover},
    {"deliveryNotes", OverviewFigure::Transactions},
    {"training", OverviewFigure::Turnover},
    {"training", OverviewFigure::Transactions},
};

TEST(MonthOverview, ColumnsOfTheContainersTheCardHolds) {
    const MonthOverview overview = BuildMonthOverview(DemoMonths(), {});
    EXPECT_EQ(overview.columns, DemoColumns);
    EXPECT_EQ(overview.totals.size(), DemoColumns.size());
    // Rows, columns and totals share one width, so a column's index is valid in all three.
    for (const OverviewRow& row : overview.rows) {
        EXPECT_EQ(row.cells.size(), DemoColumns.size()) << row.month;
    }
    // Cells keep the report's digits with their leading zeros and sign. What the month lacks is
    // nullopt, while container 5, present with a turnover of zero, keeps its zeros.
    EXPECT_EQ(overview.rows[1].cells,
              (Cells{"00001610020", "-00000004590", "1900",       "00000398870", "0700",
                     std::nullopt,  std::nullopt,   std::nullopt, std::nullopt,  "00000000000",
                     "0000",        std::nullopt,   std::nullopt, std::nullopt,  "00000025000",
                     "4",           std::nullopt,   std::nullopt, std::nullopt,  std::nullopt}));
    EXPECT_EQ(overview.rows[2].flags,
              (std::vector<OverviewFlag>{{"1", OverviewFlagKind::Overflow}}));
    // Only flags that are true give an entry; those that are false or unset, as on the other
    // containers of this month, leave none.
    EXPECT_EQ(overview.rows[3].flags,
              (std::vector<OverviewFlag>{{"2", OverviewFlagKind::VatRateChanged},
                                         {"training", OverviewFlagKind::Overflow}}));
    // Columns come from the containers found in the reports, so without months there are none.
    EXPECT_TRUE(BuildMonthOverview({}, {}).columns.empty());
}

// Every sum below is worked by hand from the demo card's months.
TEST(MonthOverview, TotalsOverPeriods) {
    struct Case {
        const char* name;
        MonthPeriod period;
        std::vector<std::string> months;
        // A nullopt marks a VAT rate column, which has no sum. A column that can be summed but has
        // no amounts gives "0", and sums are written without the leading zeros of the cells.
        Totals totals;
    };
    // The period selects rows but not columns: 10/2024 alone holds three containers, yet its
    // totals still have all 20 entries, with "0" for the containers of other months. An empty
    // period has no bounds and takes all months.
    const Case cases[] = {
        {"all months",
         {},
         {"10/2024", "11/2024", "12/2024", "01/2025", "02/2025"},
         // 1523450 + 1610020 + 2298000 + 1190560 + 1004400; -4590 - 12000;
         // 412030 + 398870 + 611510 + 350400 + 287900; ...
         {"7626430", "-16590",     std::nullopt, "2060710",    std::nullopt, "12000", std::nullopt,
          "4500",    std::nullopt, "0",          std::nullopt, "-1500",      "-1500", std::nullopt,
          "68000",   "11",         "284300",     "32",         "1500",       "4"}},
        {"11/2024 to 01/2025",
         Period("11/2024", "01/2025"),
         {"11/2024", "12/2024", "01/2025"},
         // 1610020 + 2298000 + 1190560; 398870 + 611510 + 350400; 25000 + 31000;
         // 142300 + 88000
         {"5098580", "-16590",     std::nullopt, "1360780",    std::nullopt, "12000", std::nullopt,
          "4500",    std::nullopt, "0",          std::nullopt, "-1500",      "-1500", std::nullopt,
          "56000",   "9",          "230300",     "26",         "500",        "1"}},
        {"from 01/2025 on",
         {MonthCount("01/2025"), std::nullopt},
         {"01/2025", "02/2025"},
         {"2194960", "-12000",     std::nullopt, "638300",     std::nullopt, "0",     std::nullopt,
          "4500",    std::nullopt, "0",          std::nullopt, "-1500",      "-1500", std::nullopt,
          "12000",   "2",          "142000",     "15",         "500",        "1"}},
        {"up to 10/2024",
         {std::nullopt, MonthCount("10/2024")},
         {"10/2024"},
         {"1523450", "0",          std::nullopt, "412030",     std::nullopt, "0", std::nullopt,
          "0",       std::nullopt, "0",          std::nullopt, "0",          "0", std::nullopt,
          "0",       "0",          "0",          "0",          "1000",       "3"}},
        {"a period without booked months",
         Period("03/2025", "12/2025"),
         {},
         {"0", "0",          std::nullopt, "0",          std::nullopt, "0", std::nullopt,
          "0", std::nullopt, "0",          std::nullopt, "0",          "0", std::nullopt,
          "0", "0",          "0",          "0",          "0",          "0"}},
    };
    for (const Case& c : cases) {
        const MonthOverview overview = BuildMonthOverview(DemoMonths(), c.period);
        EXPECT_EQ(RowMonths(overview), c.months) << c.name;
        EXPECT_EQ(overview.totals, c.totals) << c.name;
        // No demo amount is malformed or held twice, and neither an overflow nor a changed rate
        // excludes an amount.
        EXPECT_TRUE(overview.excluded.empty()) << c.name;
    }
}

TEST(MonthOverview, RefusedMonthCountsInNoTotal) {
    std::vector<BookedMonthReport> months = DemoMonths();
    // The insert moves the answered December from index 2 to 3, where the erase then removes it.
    // An erase at index 2 would drop the refused month instead.
    months.insert(months.begin() + 2, Refused("12/2024"));
    months.erase(months.begin() + 3);
    const MonthOverview overview = BuildMonthOverview(months, {});
    ASSERT_EQ(overview.rows.size(), 5u);
    const OverviewRow& refused = overview.rows[2];
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.statusWord, "6A 88");
    // The parentheses matter: they make as many empty cells as there are columns, so a refused row
    // keeps the full width.
    EXPECT_EQ(refused.cells, Cells(overview.columns.size()));
    // Without December: 7626430 - 2298000; 2060710 - 611510; 68000 - 31000.
    EXPECT_EQ(overview.totals[0], "5328430");
    // Column 3 is the turnover of container 2.
    EXPECT_EQ(overview.totals[3], "1449200");
    // The excluded list is for single amounts that were read but not counted. A refused month has
    // no amounts, so it adds nothing there.
    EXPECT_TRUE(overview.excluded.empty());
    // December's container 3 came only from its report: no column for it.
    for (const OverviewColumn& column : overview.columns) {
        EXPECT_NE(column.container, "3");
    }
}

TEST(MonthOverview, DigitsThatAreNoNumberAreNotedAndLeftOut) {
    std::vector<BookedMonthReport> months = DemoMonths();
    // A colon follows 9 in ASCII, so a nibble of 10 added to the character 0 comes out as a colon.
    months[3].report->containers[0].turnover = "0000119:560"; // a nibble A
    // Index 4 of 02/2025 is training. The 7 replaces a 0 and has no padding, unlike the amounts,
    // and still counts.
    months[4].report->containers[4].transactions = "7";
    // The copy is appended after training, so the two containers 2 aren't neighbours in the
    // report. If it were counted, the total of column 3 would be 2061710 instead of 2060710.
    ReportContainer twice = Vat("2", "00000001000", "0700");
    months[4].report->containers.push_back(twice);
    const MonthOverview overview = BuildMonthOverview(months, {});
    // 7626430 - 1190560; training's transactions 3 + 1 + 7.
    EXPECT_EQ(overview.totals[0], "6435870");
    EXPECT_EQ(overview.totals[19], "11");
    // The unreadable text stays in its cell unchanged, although the sum leaves it out.
    EXPECT_EQ(overview.rows[3].cells[0], "0000119:560");
    // A container held twice keeps its first place; the second's amount is
    // in no total and noted.
    EXPECT_EQ(overview.totals[3], "2060710");
    // An entry holds the month, the column's index, the amount left out, whether it is a second
    // copy, and for a copy the first value that was counted instead. The copy's rate 0700 gives no
    // entry, as rates are in no sum.
    EXPECT_EQ(overview.excluded,
              (std::vector<OverviewExclusion>{{"01/2025", 0, "0000119:560", false, std::nullopt},
                                              {"02/2025", 3, "00000001000", true, "00000287900"}}));
}

// A container the report holds twice: the note says which copy the total
// counts, and the total counts just that; or that it counts neither.
TEST(MonthOverview, ContainerHeldTwiceIsNotedAsTheTotalCountsIt) {
    struct Case {
        const char* name;
        ReportContainer first;
        ReportContainer second;
        std::optional<std::string> total;         // of turnover 1
        std::optional<std::string> negativeTotal; // of negative turnover 1, where a column
        QStringList notes;                        // after the amounts' line
    };
    // The second copy never stands in for the first. In the third case the first amount can't be
    // read, and the total is "0" rather than 2500, so both amounts are noted. In the last case the
    // first copy has no negative turnover, and the second's -100 isn't counted either. Equal
    // amounts are noted too, since the report still names the container twice.
    const Case cases[] = {
        {"the same amount twice",
         Vat("1", "00000010000", "1900"),
         Vat("1", "00000010000", "1900"),
         "10000",
         std::nullopt,
         {"03/2025, Umsatz 1: der Bericht nennt den Container zweimal; die Summe zählt den ersten "
          "Wert 00000010000, nicht 00000010000"}},
        {"two amounts",
         Vat("1", "00000010000", "1900"),
         Vat("1", "00000002500", "1900"),
         "10000",
         std::nullopt,
         {"03/2025, Umsatz 1: der Bericht nennt den Container zweimal; die Summe zählt den ersten "
          "Wert 00000010000, nicht 00000002500"}},
        {"the first is no number",
         Vat("1", "0000001:000", "1900"),
         Vat("1", "00000002500", "1900"),
         "0",
         std::nullopt,
         {"* 03/2025, Umsatz 1: 0000001:000 zählt in keiner Summe",
          "03/2025, Umsatz 1: der Bericht nennt den Container zweimal; die Summe zählt weder "
          "00000002500 noch den ersten Wert"}},
        {"only the second has a negative turnover",
         Vat("1", "00000010000", "1900"),
         Vat("1", "00000002500", "1900", "-00000000100"),
         "10000",
         "0",
         {"03/2025, Umsatz 1: der Bericht nennt den Container zweimal; die Summe zählt den ersten "
          "Wert 00000010000, nicht 00000002500",
          "03/2025, Negativumsatz 1: der Bericht nennt den Container zweimal; die Summe zählt "
          "weder -00000000100 noch den ersten Wert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthOverview overview =
            BuildMonthOverview({Month("03/2025", {c.first, c.second})}, {});
        EXPECT_EQ(overview.totals[0], c.total);
        // Only the last case sets this. Its second copy is enough to create the negative turnover
        // column, which then stands at index 1; without it, index 1 would be the VAT rate, whose
        // total is nullopt.
        if (c.negativeTotal) {
            ASSERT_EQ(overview.columns[1].figure, OverviewFigure::NegativeTurnover);
            EXPECT_EQ(overview.totals[1], c.negativeTotal);
        }
        QStringList notes =
            OverviewTableTexts(overview, CurrencyOfCode("978"), Language::German).notes;
        // The first note is the line about amounts, which the cases leave out. removeFirst needs a
        // list that isn't empty.
        notes.removeFirst();
        for (QString& note : notes) {
            // The lookahead limits this to notes that contain "zweimal" further on. The note on
            // 0000001:000 doesn't, so it keeps its star, as the third case expects.
            note.remove(QRegularExpression("^\\* (?=.*zweimal)"));
        }
        EXPECT_EQ(notes, c.notes);
    }
}

// The chart's bars: the VAT containers' turnover in euros, a refused month
// and digits that are no number as no bar; the special containers are no
// VAT container and stack in no bar.
TEST(TurnoverChart, VatTurnoverPerMonthInCurrencyUnits) {
    std::vector<BookedMonthReport> months = DemoMonths();
    months[1] = Refused("11/2024");
    months[3].report->containers[0].turnover = "0000119:560";
    const TurnoverChart chart =
        BuildTurnoverChart(BuildMonthOverview(months, {}), CurrencyOfCode("978"));
    // The refused month keeps its place on the axis, so the positions in the value lists still
    // match the months.
    EXPECT_EQ(chart.months,
              (std::vector<std::string>{"10/2024", "11/2024", "12/2024", "01/2025", "02/2025"}));
    // Container 5 is missing because only 11/2024 holds it, and that month is refused here.
    EXPECT_EQ(chart.containers, (std::vector<std::string>{"1", "2", "3", "4", "6"}));
    // One list per container, with one value per month. The amounts are in hundredths, so 1523450
    // becomes 15234.50, and a negative turnover keeps its sign, as -1500 becomes -15.00. A zero
    // can mean refused, unreadable or not held; the values alone don't tell which.
    EXPECT_EQ(chart.values,
              (std::vector<std::vector<double>>{{15234.50, 0, 22980.00, 0, 10044.00},
                                                {4120.30, 0, 6115.10, 3504.00, 2879.00},
                                                {0, 0, 120.00, 0, 0},
                                                {0, 0, 0, 45.00, 0},
                                                {0, 0, 0, -15.00, 0}}));
    // The yen has no decimals, so the same digits stay 1523450 instead of being divided by 100.
    const TurnoverChart yen = BuildTurnoverChart(
        BuildMonthOverview(DemoMonths(), Period("10/2024", "10/2024")), CurrencyOfCode("392"));
    EXPECT_EQ(yen.values[0], (std::vector<double>{1523450}));
}

// The month axis: every month named up to a year of months; beyond, each
// year once, over its own months, the first and last year maybe partial and
// a year with gaps between its booked months still one label.
TEST(TurnoverChart, MonthAxisNamesEachMonthUpToAYearThenEachYear) {
    // count months from first (months since 01/0000), every step-th.
    const auto months = [](int first, int count, int step) {
        std::vector<std::string> shown;
        // Since m counts months, the list runs over the turn of a year without special handling.
        // With step 2, 20 entries from 10/2024 end at 12/2027.
        for (int m = first; m < first + count * step; m += step) {
            char text[16];
            // The remainder is zero for January, hence the + 1: 24297 gives remainder 9 and year
            // 2024, so 10/2024.
            std::snprintf(text, sizeof text, "%02d/%04d", m % 12 + 1, m / 12);
            shown.emplace_back(text);
        }
        return shown;
    };
    using Labels = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
    const auto yearly = [](int firstYear, std::size_t firstMonths, int years,
                           std::size_t lastMonths) {
        Labels labels;
        std::size_t at = 0;
        for (int year = 0; year < years; ++year) {
            // Holds only for months without gaps: the years between the first and the last are
            // taken as full. For 3, 4 years and 9 the ranges are 0 to 2, 3 to 14, 15 to 26 and 27
            // to 35, which makes 36 months. With a single year, firstMonths wins and lastMonths is
            // ignored.
            const std::size_t months = year == 0           ? firstMonths
                                       : year == years - 1 ? lastMonths
                                                           : 12;
            // The end index is inclusive, so each year needs at least one month.
            labels.push_back({std::to_string(firstYear + year), {at, at + months - 1}});
            at += months;
        }
        return labels;
    };
    const int october2024 = 2024 * 12 + 9;
    // The last case has gaps and can't use yearly: two months fall in 2024, then six in each year,
    // so the ranges are written out.
    const struct {
        const char* what;
        std::vector<std::string> months;
        Labels labels;
    } cases[] = {
        {"none", {}, {}},
        {"one", {"10/2024"}, {{"10/2024", {0, 0}}}},
        {"twelve", months(october2024, 12, 1), {}},
        {"thirteen", months(october2024, 13, 1), {{"2024", {0, 2}}, {"2025", {3, 12}}}},
        {"36", months(october2024, 36, 1), yearly(2024, 3, 4, 9)},
        {"120", months(october2024, 120, 1), yearly(2024, 3, 11, 9)},
        {"240", months(october2024, 240, 1), yearly(2024, 3, 21, 9)},
        {"120 from January", months(2022 * 12, 120, 1), yearly(2022, 12, 10, 12)},
        {"every other month",
         months(october2024, 20, 2),
         {{"2024", {0, 1}}, {"2025", {2, 7}}, {"2026", {8, 13}}, {"2027", {14, 19}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Labels expected = c.labels;
        // Fills in the labels the "twelve" case leaves empty, one per month with the same first
        // and last index. For "none" the loop runs zero times. A longer case must state its
        // labels, or it would be compared with an empty list.
        if (c.months.size() <= MonthsNamedEach && expected.empty()) {
            for (std::size_t m = 0; m < c.months.size(); ++m) {
                expected.push_back({c.months[m], {m, m}});
            }
        }
        Labels got;
        // Copies each label into nested pairs, the form of the expected list, so that whole lists
        // can be compared.
        for (const MonthAxisLabel& label : MonthAxisLabels(c.months)) {
            got.push_back({label.text, {label.first, label.last}});
        }
        EXPECT_EQ(got, expected);
    }
    // The chart must carry these labels itself. Five months are few enough for each to be named.
    const TurnoverChart chart =
        BuildTurnoverChart(BuildMonthOverview(DemoMonths(), {}), CurrencyOfCode("978"));
    ASSERT_EQ(chart.labels.size(), 5u);
    EXPECT_EQ(chart.labels[4].text, "02/2025");
}

// What a screen reader reads of the chart: the same bars as text, each
// amount exact and in money as the table writes it; a refused month by its
// status word, a month without VAT turnover so, digits that are no number
// marked as the table marks them.
TEST(TurnoverChart, SummaryReadsTheBarsAsText) {
    std::vector<BookedMonthReport> months = DemoMonths();
    months[1] = Refused("11/2024");
    months[3].report->containers[0].turnover = "0000119:560";
    // This month holds 500 of training turnover but no VAT container, and the summary must still
    // say it has no turnover.
    months.push_back(Month("03/2025", {Special("training", "00000000500", "1")}));
    const MonthOverview overview = BuildMonthOverview(months, Period("10/2024", "03/2025"));
    // In German the sign follows the amount after a no-break space; in English it stands in front
    // without a space, and a minus goes before it.
    const QString euro = QString::fromUtf8("\u00A0€");
    const struct {
        Language language;
        QStringList months;
    } cases[] = {
        {Language::German,
         {"10/2024: Container 1 15.234,50" + euro + ", Container 2 4.120,30" + euro,
          "11/2024: abgelehnt 6A 88",
          "12/2024: Container 1 22.980,00" + euro + ", Container 2 6.115,10" + euro +
              ", Container 3 120,00" + euro,
          "01/2025: Container 1 0000119:560 *, Container 2 3.504,00" + euro +
              ", Container 4 45,00" + euro + ", Container 6 -15,00" + euro,
          "02/2025: Container 1 10.044,00" + euro + ", Container 2 2.879,00" + euro,
          "03/2025: kein Umsatz"}},
        {Language::English,
         {QString::fromUtf8("10/2024: Container 1 €15,234.50, Container 2 €4,120.30"),
          "11/2024: refused 6A 88",
          QString::fromUtf8(
              "12/2024: Container 1 €22,980.00, Container 2 €6,115.10, Container 3 €120.00"),
          QString::fromUtf8("01/2025: Container 1 0000119:560 *, Container 2 €3,504.00, "
                            "Container 4 €45.00, Container 6 -€15.00"),
          QString::fromUtf8("02/2025: Container 1 €10,044.00, Container 2 €2,879.00"),
          "03/2025: no turnover"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartSummary(overview, CurrencyOfCode("978"), c.language),
                  c.months.join(QStringLiteral("; ")));
    }
    // French is checked only at both ends. The first text stops after 15, before the thousands
    // separator, so the French form of the amounts isn't covered here.
    EXPECT_TRUE(ChartSummary(overview, CurrencyOfCode("978"), Language::French)
                    .startsWith(QStringLiteral("10/2024 : Container 1 15")));
    EXPECT_TRUE(ChartSummary(overview, CurrencyOfCode("978"), Language::French)
                    .endsWith(QString::fromUtf8("03/2025 : aucun chiffre d'affaires")));
    // Qt compares a null and an empty string as equal, so this only requires that there is no
    // text.
    EXPECT_EQ(ChartSummary(BuildMonthOverview({}, {}), CurrencyOfCode("978"), Language::German),
              QString());
}

TEST(MonthPeriod, MonthsCompareAsNumbers) {
    struct Case {
        std::string month;
        std::optional<int> count;
    };
    // The count is year times 12 plus month minus 1, so 12/2024 is 24299 and 01/2025 is 24300:
    // neighbours, although the texts would sort the other way round. Anything but two digits from
    // 01 to 12, a slash and four digits gives nullopt.
    const Case cases[] = {
        {"01/2025", 2025 * 12},    {"12/2024", 2024 * 12 + 11}, {"10/0000", 9},
        {"13/2024", std::nullopt}, {"00/2024", std::nullopt},   {"1/2024", std::nullopt},
        {"01-2024", std::nullopt}, {"01/20245", std::nullopt},  {"0a/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthCount(c.month), c.count) << c.month;
    }
    const MonthPeriod period = Period("11/2024", "01/2025");
    // Both bounds belong to the period, so the months just outside it are tested along with the
    // bounds themselves.
    EXPECT_FALSE(period.Contains("10/2024"));
    EXPECT_TRUE(period.Contains("11/2024"));
    EXPECT_TRUE(period.Contains("01/2025"));
    EXPECT_FALSE(period.Contains("02/2025"));
    // A text that is no month has no count to compare, so a bounded period rejects it, while a
    // period without bounds accepts it.
    EXPECT_FALSE(period.Contains("no month"));
    EXPECT_TRUE(MonthPeriod{}.Contains("no month"));
}
} // namespace

// An answer refused unread shows as such, with its length, in the interface
// language; it counts in no total, like a refusal.
TEST(MonthOverview, AnswerRefusedUnreadNamesItsLength) {
    std::vector<BookedMonthReport> months = DemoMonths();
    months[1] = Refused("11/2024");
    // Refused fills in a status word; it is cleared so that the fault is the only reason the row
    // can show.
    months[1].statusWord.clear();
    months[1].answerFault = AnswerFault{AnswerFaultKind::TooLong, 1100};
    months[2] = Refused("12/2024");
    months[2].statusWord.clear();
    months[2].answerFault = AnswerFault{AnswerFaultKind::NoStatusWord, 1};
    const MonthOverview overview = BuildMonthOverview(months, Period("10/2024", "02/2025"));
    EXPECT_TRUE(overview.rows[1].refused);
    EXPECT_TRUE(overview.rows[2].refused);
    // The lengths 1100 and 1 cover the plural and the singular of the unit in each language.
    const struct {
        Language language;
        const char* tooLong;
        const char* noStatusWord;
    } cases[] = {
        {Language::German, "Antwort zu lang (1100 Bytes)", "Antwort ohne Statuswort (1 Byte)"},
        {Language::French, "réponse trop longue (1100 octets)",
         "réponse sans mot d'état (1 octet)"},
        {Language::English, "answer too long (1100 bytes)", "answer without status word (1 byte)"},
    };
    for (const auto& c : cases) {
        const OverviewTable table = OverviewTableTexts(overview, CurrencyOfCode("978"), c.language);
        EXPECT_EQ(table.rows[1][1], QString::fromUtf8(c.tooLong));
        EXPECT_EQ(table.rows[2][1], QString::fromUtf8(c.noStatusWord));
    }
    // The same months without the two unread ones. Those add no columns either, so both lists of
    // totals have the same length and can be compared whole.
    const MonthOverview good =
        BuildMonthOverview({months[0], months[3], months[4]}, Period("10/2024", "02/2025"));
    EXPECT_EQ(overview.totals, good.totals);
}
