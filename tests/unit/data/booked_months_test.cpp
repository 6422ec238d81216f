// SPDX-License-Identifier: GPL-3.0-or-later
// The card's month list in any order and with months listed twice: the
// overview, the CSV, the JSON's reports and the audit record take each
// month once, in date order, its period from the earliest to the latest
// month and its totals the exact sum of the distinct months.

#include "data/export/MonthReportsCsv.h"
#include "data/export/MonthReportsJson.h"
#include "data/overview/MonthOverview.h"
#include "data/record/AuditRecord.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/MonthLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
// Three months of turnover 1, 20 and 300 euros in VAT container 1, by distance
// from 10/2024.
BookedMonthReport Month(int distance) {
    // Amounts are in cents with leading zeros: "00000002000" is 20.00 euros. The three differ in
    // their leading digit's place, so a total shows which months went into it and how often.
    static const std::map<int, std::string> turnovers = {
        {0, "00000000100"}, {1, "00000002000"}, {2, "00000030000"}};
    DecodedReport report;
    report.state = "03";
    report.consecutiveNumber = "7";
    report.lastReport = "4";
    // at() throws for a distance other than 0, 1 or 2, so a new list with another month needs its
    // turnover added above.
    report.containers = {
        {"1", turnovers.at(distance), std::nullopt, "1900", std::nullopt, false, false}};
    // The report carries the bare month taken out of the card's label, "11/2024" for distance 1,
    // and keeps the distance beside it.
    return {LabelMonth(MonthLabel(distance, 10, 2024)), distance, "978", report, ""};
}

// The two vectors are indexed differently: distances follows the card's list, while listed has one
// count per distance. The list {0, 1, 1, 2, 0} gives {2, 2, 1}: two of month 0, two of month 1,
// one of month 2.
struct ListCase {
    const char* name;
    std::vector<int> distances; // the card's list
    std::vector<int> listed;    // per month in date order: how many times the list names it
};

// The note test takes Lists[3] by position, so a new case belongs at the end, or that index has to
// move with it.
const ListCase Lists[] = {
    {"in order", {0, 1, 2}, {1, 1, 1}},
    {"reversed", {2, 1, 0}, {1, 1, 1}},
    {"shuffled", {1, 2, 0}, {1, 1, 1}},
    {"listed twice", {0, 1, 1, 2, 0}, {2, 2, 1}},
    {"listed thrice out of order", {2, 0, 2, 1, 2}, {1, 1, 3}},
};

// The position in this vector equals the month's distance from 10/2024.
const std::vector<std::string> DateOrder = {"10/2024", "11/2024", "12/2024"};

// Keeps the card's order and its repeats, so that sorting and merging are left to the code under
// test.
std::vector<BookedMonthReport> Reports(const ListCase& c) {
    std::vector<BookedMonthReport> reports;
    for (const int distance : c.distances) {
        reports.push_back(Month(distance));
    }
    return reports;
}

// Checks the ordering on bare labels, before reports are involved. The expected list is built by
// rising distance, whatever order the case has.
TEST(BookedMonths, LabelsInDateOrderEachOnce) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> labels;
        for (const int distance : c.distances) {
            labels.push_back(MonthLabel(distance, 10, 2024));
        }
        std::vector<ListedMonth> expected;
        for (int distance = 0; distance < 3; ++distance) {
            expected.push_back(
                {MonthLabel(distance, 10, 2024), c.listed[static_cast<std::size_t>(distance)]});
        }
        EXPECT_EQ(MonthsInDateOrder(labels), expected);
    }
}

// The same unsorted reports go through each consumer in turn, so one that skips the ordering or
// the merging fails by itself, under the name of the list that caused it.
TEST(BookedMonths, OverviewCsvJsonAndRecordTakeEachMonthOnceInDateOrder) {
    for (const ListCase& c : Lists) {
        SCOPED_TRACE(c.name);
        const std::vector<BookedMonthReport> reports = Reports(c);

        std::vector<std::string> months;
        std::vector<int> listed;
        for (const BookedMonthReport& month : ReportsInDateOrder(reports)) {
            months.push_back(month.month);
            listed.push_back(month.listed);
        }
        EXPECT_EQ(months, DateOrder);
        EXPECT_EQ(listed, c.listed);

        const MonthOverview overview = BuildMonthOverview(reports, {});
        months.clear();
        for (const OverviewRow& row : overview.rows) {
            months.push_back(row.month);
        }
        EXPECT_EQ(months, DateOrder);
        // 100 + 2000 + 30000, each month once.
        EXPECT_EQ(overview.totals[0], "32100");
        // With a start but no end, October's 100 drops out: 2000 + 30000 = 32000.
        const MonthOverview fromNovember = BuildMonthOverview(reports, {MonthCount("11/2024"), {}});
        EXPECT_EQ(fromNovember.totals[0], "32000");

        const ReportingCard card{"0A1B", "AB"};
        std::vector<std::string> csvMonths;
        const std::string csv = RenderMonthReportsCsv(reports, card);
        // Starts at the line break that ends the heading and steps from break to break. The text
        // has to end with a line break: there line + 2 equals the size, and the loop stops.
        for (std::size_t line = csv.find("\r\n"); line + 2 < csv.size();
             line = csv.find("\r\n", line + 2)) {
            // A row starts with its month, and "10/2024" is seven characters long.
            csvMonths.push_back(csv.substr(line + 2, 7));
        }
        EXPECT_EQ(csvMonths, DateOrder) << csv;

        const QJsonArray json =
            QJsonDocument::fromJson(QByteArray::fromStdString(MonthReportsJson(reports, card)))
                .array();
        months.clear();
        for (const QJsonValue& report : json) {
            months.push_back(report.toObject()["month"].toString().toStdString());
        }
        EXPECT_EQ(months, DateOrder);

        AuditRecordSource source;
        source.data.CurrencyCode = "978";
        source.reports = reports;
        const AuditRecord record = BuildAuditRecord(source, Language::English);
        EXPECT_EQ(record.period, "Period: 10/2024 to 12/2024");
        ASSERT_EQ(record.rows.size(), 3);
        for (qsizetype row = 0; row < 3; ++row) {
            EXPECT_EQ(record.rows[row].front().toStdString(),
                      DateOrder[static_cast<std::size_t>(row)]);
            EXPECT_EQ(record.monthReports[row].first.toStdString(),
                      DateOrder[static_cast<std::size_t>(row)]);
        }
        EXPECT_EQ(record.monthReports.size(), 3);
        // The 32100 cents of the overview, here formatted in the currency that code 978 selects.
        EXPECT_EQ(record.totals[1], QString::fromUtf8("€321.00"));
        // One note is due per repeated month, not per repetition: counts {2, 2, 1} give two notes,
        // and {1, 1, 3} gives one.
        qsizetype twice = 0;
        for (const QString& note : record.notes) {
            twice += note.contains("it is asked and counted once") ? 1 : 0;
        }
        EXPECT_EQ(twice, std::count_if(c.listed.begin(), c.listed.end(),
                                       [](int listings) { return listings > 1; }));

        // Only the start is set, so the end of the period comes from the latest month on the card.
        source.period = {MonthCount("11/2024"), std::nullopt};
        EXPECT_EQ(BuildAuditRecord(source, Language::English).period, "Period: 11/2024 to 12/2024");
    }
}

// Uses the list {0, 1, 1, 2, 0}, where October's two listings are far apart and November's are
// adjacent; both must give the count 2.
TEST(BookedMonths, NoteNamesTheMonthAndHowOftenItIsListed) {
    ListCase c = Lists[3];
    AuditRecordSource source;
    source.data.CurrencyCode = "978";
    source.reports = Reports(c);
    const QStringList notes = BuildAuditRecord(source, Language::German).notes;
    EXPECT_TRUE(notes.contains(
        QString::fromUtf8("10/2024: die Karte führt den Monat 2-mal auf; er ist einmal gefragt "
                          "und gezählt")))
        << notes.join('\n').toStdString();
    EXPECT_TRUE(notes.contains(QString::fromUtf8(
        "11/2024: die Karte führt den Monat 2-mal auf; er ist einmal gefragt und gezählt")));
}
} // namespace
