// SPDX-License-Identifier: GPL-3.0-or-later
// What vennik-dump --compare prints, from reads and findings made by hand:
// the two reads named, one finding a line and the summary; the JSON with
// the card's file and digest as null and every finding's keys.

#include "CompareOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Renders one hand-made comparison as text and as JSON and compares the output with literals. Read
// builds a read on a given day of November 2026 at 09:05:07, an hour ahead of UTC; an empty file
// and digest make it the read of the card in the reader. Its reader name holds the control
// character 01. Both tests share Findings, one severe and one note, so the two formats are checked
// from the same data.
ComparedRead Read(const QString& file, const QByteArray& digest, int day) {
    ComparedRead read;
    read.file = file;
    read.digest = digest;
    read.readAt = QDateTime(QDate(2026, 11, day), QTime(9, 5, 7), QTimeZone(3600));
    read.reader = "Lecteur\x01 00 00";
    read.data.CurrencyCode = "978";
    return read;
}

// The first finding has a month, a container and amounts in the card's units; the second leaves
// month and container empty, which the text omits and the JSON writes as null.
const std::vector<Finding> Findings = {
    {FindingKind::BookedMonthChanged, FindingSeverity::Severe, ComparedField::NegativeTurnover,
     "11/2024", "1", "-00000004590", "-00000004591"},
    {FindingKind::CounterForward,
     FindingSeverity::Note,
     ComparedField::ClosingCounter,
     {},
     {},
     "58",
     "60"},
};

TEST(CompareOutput, TextNamesBothReadsThenEachFindingAndTheSummary) {
    const ComparedRead older = Read("a.vennik", "ab12", 2);
    const ComparedRead newer = Read({}, {}, 30);
    // Currency 978 has two decimals, so -00000004590 is shown as -€45.90; the counter's step from
    // 58 to 60 is shown as +2. The control character appears as visible text, and a read without a
    // digest gets no SHA-256 line.
    EXPECT_EQ(RenderComparisonText({older, newer, Findings}, Language::English),
              "Older read: a.vennik, read on 2026-11-02 09:05:07, reader Lecteur\\x01 00 00\n"
              "  SHA-256 ab12\n"
              "Newer read: Card in the reader, read on 2026-11-30 09:05:07, reader Lecteur\\x01 "
              "00 00\n"
              "severe: a booked month's report changed: 11/2024, Negative turnover 1: "
              "-00000004590 (-€45.90) → -00000004591 (-€45.91)\n"
              "note: counter moved on: Daily closing counter: 58 → 60 (+2)\n"
              "Severe findings: 1, notes: 1\n");
}

TEST(CompareOutput, JsonHoldsTheReadsAndEachFindingsKeys) {
    const ComparedRead older = Read("a.vennik", "ab12", 2);
    const ComparedRead newer = Read({}, {}, 30);
    QJsonParseError error;
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(RenderComparisonJson(
                                    {older, newer, Findings}, Language::German)),
                                &error)
            .object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject a = json["older"].toObject();
    EXPECT_EQ(a["file"].toString(), "a.vennik");
    EXPECT_EQ(a["digest"].toString(), "ab12");
    EXPECT_EQ(a["readAt"].toString(), "2026-11-02T09:05:07+01:00");
    EXPECT_EQ(a["reader"].toString(), "Lecteur\x01 00 00");
    const QJsonObject b = json["newer"].toObject();
    // A missing key would be Undefined and not null, so these checks also need the key to be
    // there.
    EXPECT_TRUE(b["file"].isNull());
    EXPECT_TRUE(b["digest"].isNull());
    const QJsonArray findings = json["findings"].toArray();
    ASSERT_EQ(findings.size(), 2);
    const QJsonObject severe = findings[0].toObject();
    EXPECT_EQ(severe["kind"].toString(), "bookedMonthChanged");
    EXPECT_EQ(severe["severity"].toString(), "severe");
    EXPECT_EQ(severe["field"].toString(), "negativeTurnover");
    EXPECT_EQ(severe["month"].toString(), "11/2024");
    EXPECT_EQ(severe["container"].toString(), "1");
    EXPECT_EQ(severe["older"].toString(), "-00000004590");
    EXPECT_EQ(severe["newer"].toString(), "-00000004591");
    // The language reaches the texts, here German, while kind, severity and field keep their
    // English names.
    EXPECT_TRUE(severe["text"].toString().startsWith("schwer: "));
    const QJsonObject note = findings[1].toObject();
    EXPECT_EQ(note["field"].toString(), "reportSeq");
    EXPECT_TRUE(note["month"].isNull());
    EXPECT_TRUE(note["container"].isNull());
    EXPECT_EQ(json["severe"].toInt(), 1);
    EXPECT_EQ(json["summary"].toString(), "Schwere Befunde: 1, Hinweise: 1");
}

} // namespace
