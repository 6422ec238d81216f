// SPDX-License-Identifier: GPL-3.0-or-later
// Two reads of the virtual card compared: the demo card read once, then
// again with one thing changed on it, each read kept as a file would keep
// it and replayed for the comparison.

#include "ReadInProcess.h"

#include "data/compare/ComparisonTexts.h"
#include "data/compare/ReadComparison.h"
#include "data/keep/SavedRead.h"
#include "util/HexText.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTimeZone>

#include <functional>
#include <ostream>

// gtest finds it beside Finding to print a finding that differs.
void PrintTo(const Finding& f, std::ostream* out) {
    *out << "{kind " << static_cast<int>(f.kind) << ", severe "
         << (f.severity == FindingSeverity::Severe) << ", field " << static_cast<int>(f.field)
         << ", month '" << f.month << "', container '" << f.container << "', '" << f.older
         << "' -> '" << f.newer << "'}";
}

namespace {

// Both moments carry a fixed offset of 3600 seconds, so their ISO text ends in +01:00 on any
// machine, whatever its local time zone. They stand above Pairs because that table calls
// Consistent() while it is initialised, and objects of one source file are initialised in the
// order they are defined.
const QDateTime FirstVisit(QDate(2026, 11, 30), QTime(16, 45), QTimeZone(3600));
const QDateTime SecondVisit(QDate(2027, 2, 3), QTime(9, 10), QTimeZone(3600));

// Runs a whole read of a virtual card with this profile and keeps its recorded exchanges. The
// clock inside ReadInProcess gives the same moment for each read, so the time is set afterwards to
// tell the two visits apart.
SavedRead ReadOf(const CardProfile& profile, const QDateTime& at) {
    ReadInProcess card(profile);
    SavedRead read = KeptRead(card.access.Record(), Language::German, "vennik");
    read.readAt = at;
    return read;
}

// Turns a kept read into what CompareReads takes, by way of ReadFileOf and ComparedReadOf. The
// saved read has to be one that opens and replays; a read expected to be refused goes to
// ComparedReadOf directly. The checks are EXPECT and not ASSERT because gtest's fatal assertions
// return without a value, which a function with a result cannot do.
ComparedRead Compared(const SavedRead& saved, const QString& name) {
    // Through the file's bytes and their checks, as a file opened would be.
    const OpenedReadFile opened = ReadFileOf(ReadFileBytes(saved));
    EXPECT_TRUE(opened.read.has_value());
    ReadToCompare taken = ComparedReadOf(*opened.read, name, opened.digest);
    EXPECT_FALSE(taken.refusal.has_value());
    return *taken.read;
}

// Four bytes, highest first, as the profile holds its counters: 4711 is 0x1267 and becomes 00 00
// 12 67. The casts are needed because a braced list does not accept a narrowing from unsigned to a
// byte.
Bytes Number(unsigned value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The name is relative to the example cards' folder. A file that does not open fails the
// expectation and leaves the bytes empty.
Bytes FileBytes(const std::string& name) {
    QFile file(QString::fromStdString(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

// Lower case hex of the digest over the file's bytes. The finding for a changed certificate
// carries these digests as its older and newer values, not the certificates themselves.
std::string Sha256Of(const std::string& name) {
    const Bytes bytes = FileBytes(name);
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Gives a reference into the profile, so an assignment through it changes the card that is read
// next. Adding to or erasing from the months can invalidate it, so look the month up again after
// such a change. A month that is not there throws, so that a case cannot go on without the change
// it is meant to make.
BookedMonth& MonthOf(CardProfile& profile, int year, int month) {
    for (BookedMonth& booked : profile.months) {
        if (booked.month == YearMonth{year, month}) {
            return booked;
        }
    }
    throw std::logic_error("no such month in the profile");
}

// The report command the demo card's read sends for one month alone, as
// an answer override's pattern.
std::string ReportCommandOf(const std::string& monthBcd) {
    ReadInProcess card(ExampleProfile("demo.json"));
    // Start and end month are the same, which picks the report for one month and not one over a
    // span: "20 24 12" looks for "D0 03 20 24 12 D1 03 20 24 12".
    const std::string tags = "D0 03 " + monthBcd + " D1 03 " + monthBcd;
    for (const RecordedExchange& exchange : card.access.Record().Exchanges()) {
        const std::string command =
            BytesToHexText(std::string(exchange.command.begin(), exchange.command.end()));
        // rfind with position 0 can match at the very start only, so this is a test for the
        // prefix.
        if (command.rfind("80 42", 0) == 0 && command.find(tags) != std::string::npos) {
            return command;
        }
    }
    return {};
}

const CardCurrency Euro = CurrencyOfCode("978");

using Severity = FindingSeverity;
using Kind = FindingKind;
using Field = ComparedField;

// One change between two visits and the exact list of findings it must give. The change works on a
// fresh copy of the demo profile, so no case sees what another one did.
struct ComparedPair {
    const char* name;
    std::function<void(CardProfile&)> change; // what is different at the second visit
    bool swapped;                             // the second visit's read given as the older
    std::vector<Finding> findings;
};

// The finding expected when a pair has no severe one: notes such as a counter that moved forward
// still leave the history consistent. Month and container stay empty, and the two reading times
// stand as the older and the newer value.
Finding Consistent(const QDateTime& older = FirstVisit, const QDateTime& newer = SecondVisit) {
    return {Kind::Consistent,
            Severity::Note,
            Field::ReadTime,
            {},
            {},
            older.toString(Qt::ISODate).toStdString(),
            newer.toString(Qt::ISODate).toStdString()};
}

// The first visit always reads the unchanged demo card; the change applies to the second. The
// findings are compared in order, so a case with several of them lists them as CompareReads
// returns them.
const ComparedPair Pairs[] = {
    {"SameCardTwice", [](CardProfile&) {}, false, {Consistent()}},
    {"MonthAdded",
     [](CardProfile& profile) {
         // A copy and not a reference, since push_back below may move the months to new storage.
         // March takes over February's other figures, and only its month, sequence numbers and
         // closing number are set anew.
         BookedMonth march = MonthOf(profile, 2025, 2);
         march.month = {2025, 3};
         march.firstSeq = Number(4712);
         march.lastSeq = Number(5000);
         march.lastTransaction = Number(5000);
         march.lastDailyClosing = Number(70);
         profile.months.push_back(march);
         // The status has to move along with the added month: last month, transaction counter
         // (4711 to 5000) and closing counter (58 to 70) each give a CounterForward note of their
         // own, beside the one for the month booked.
         profile.status->lastMonth = {2025, 3};
         profile.status->transactionSeq = Number(5000);
         profile.status->reportSeq = Number(70);
         // February was open at the first visit: its last figures moved on.
         MonthOf(profile, 2025, 2).lastSeq = Number(4750);
         MonthOf(profile, 2025, 2).lastDailyClosing = Number(60);
     },
     false,
     {{Kind::CounterForward, Severity::Note, Field::TransactionCounter, {}, {}, "4711", "5000"},
      {Kind::CounterForward, Severity::Note, Field::ClosingCounter, {}, {}, "58", "70"},
      {Kind::CounterForward, Severity::Note, Field::LastMonth, {}, {}, "02/2025", "03/2025"},
      {Kind::OpenMonthMoved, Severity::Note, Field::LastSequence, "02/2025", {}, "4711", "4750"},
      {Kind::OpenMonthMoved, Severity::Note, Field::LastClosing, "02/2025", {}, "58", "60"},
      {Kind::MonthsBooked, Severity::Note, Field::Months, {}, {}, "", "03/2025"},
      Consistent()}},
    {"ClosedMonthTurnoverOneMinorUnitMore",
     [](CardProfile& profile) {
         // November 2024 lies before the last booked month of the first visit, so even the
         // smallest change to it is severe, unlike the figures of February above. The first entry
         // of vat appears as container "1" in the finding.
         MonthOf(profile, 2024, 11).vat[0].turnover.digits = "00001610021";
     },
     false,
     {{Kind::BookedMonthChanged, Severity::Severe, Field::Turnover, "11/2024", "1", "00001610020",
       "00001610021"}}},
    {"CounterMovedBack",
     [](CardProfile& profile) { profile.status->transactionSeq = Number(4700); },
     false,
     {{Kind::CounterBack, Severity::Severe, Field::TransactionCounter, {}, {}, "4711", "4700"}}},
    {"AnotherSerial",
     [](CardProfile& profile) {
         // Only the last byte differs, 5F against 60. The counter also falls from 4711 to 1, yet
         // no CounterBack is expected: with another serial number the finding says AnotherCard and
         // nothing more is compared.
         profile.status->serialNumber = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x60};
         profile.status->transactionSeq = Number(1);
     },
     false,
     {{Kind::AnotherCard,
       Severity::Severe,
       Field::SerialNumber,
       {},
       {},
       "0A1B2C3D4E5F",
       "0A1B2C3D4E60"}}},
    {"AnotherCertificate",
     [](CardProfile& profile) { profile.certificate = FileBytes("large-cert.der"); },
     false,
     {{Kind::ChangedIdentity,
       Severity::Severe,
       Field::Certificate,
       {},
       {},
       Sha256Of("demo-cert.der"),
       Sha256Of("large-cert.der")}}},
    {"RefusedMonthAppearing",
     [](CardProfile& profile) {
         // The override answers this one command with 6A 88 in place of the report. A refusal is
         // still an answer, so the read remains whole and can be compared; the finding then shows
         // the status words 90 00 and 6A 88 and not a figure of the report.
         AnswerOverride refusal = *ParseOverridePattern(ReportCommandOf("20 24 12"));
         refusal.answer = {0x6A, 0x88};
         profile.overrides.push_back(refusal);
     },
     false,
     {{Kind::BookedMonthChanged,
       Severity::Severe,
       Field::Report,
       "12/2024",
       {},
       "90 00",
       "6A 88"}}},
    {"TimesSwapped",
     [](CardProfile&) {},
     true,
     {{Kind::NewerReadOlder,
       Severity::Severe,
       Field::ReadTime,
       {},
       {},
       SecondVisit.toString(Qt::ISODate).toStdString(),
       FirstVisit.toString(Qt::ISODate).toStdString()}}},
    {"MonthOfTheOlderReadMissing",
     [](CardProfile& profile) { profile.months.erase(profile.months.begin() + 2); },
     false,
     {{Kind::MonthMissing, Severity::Severe, Field::Months, "12/2024", {}, "12/2024", ""}}},
};

class CompareReadsTest : public testing::TestWithParam<ComparedPair> {};

// Reads the card twice for each pair, before and after the change. Swapping alters just the order
// of the arguments; the reading times stay with their reads, which is how the later one comes to
// be given as the older.
TEST_P(CompareReadsTest, GivesTheFindingsOfThePair) {
    const ComparedPair& pair = GetParam();
    CardProfile second = ExampleProfile("demo.json");
    pair.change(second);
    const ComparedRead first =
        Compared(ReadOf(ExampleProfile("demo.json"), FirstVisit), QStringLiteral("first.vennik"));
    const ComparedRead next = Compared(ReadOf(second, SecondVisit), QStringLiteral("next.vennik"));
    const std::vector<Finding> findings =
        pair.swapped ? CompareReads(next, first) : CompareReads(first, next);
    EXPECT_EQ(findings, pair.findings);
    EXPECT_EQ(AnySevere(findings), AnySevere(pair.findings));
}

INSTANTIATE_TEST_SUITE_P(Pairs, CompareReadsTest, testing::ValuesIn(Pairs),
                         [](const testing::TestParamInfo<ComparedPair>& info) {
                             // gtest makes the name part of the test's name, so it must be unique
                             // in the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// One counter goes back (4711 to 4700) and the other forward (58 to 60), which gives a severe
// finding and a note in one list. With the severe one present no Consistent finding follows, hence
// the size of two.
TEST(CompareReads, PutsSevereFindingsFirst) {
    CardProfile second = ExampleProfile("demo.json");
    second.status->transactionSeq = Number(4700);
    second.status->reportSeq = Number(60);
    const ComparedRead first =
        Compared(ReadOf(ExampleProfile("demo.json"), FirstVisit), QStringLiteral("a"));
    const ComparedRead next = Compared(ReadOf(second, SecondVisit), QStringLiteral("b"));
    const std::vector<Finding> findings = CompareReads(first, next);
    ASSERT_EQ(findings.size(), 2U);
    EXPECT_EQ(findings[0].kind, Kind::CounterBack);
    EXPECT_EQ(findings[1].kind, Kind::CounterForward);
    EXPECT_EQ(findings[1].field, Field::ClosingCounter);
}

TEST(CompareReads, TakesWhereEachReadCameFrom) {
    const SavedRead saved = ReadOf(ExampleProfile("demo.json"), FirstVisit);
    const ComparedRead read = Compared(saved, QStringLiteral("first.vennik"));
    EXPECT_EQ(read.file, QStringLiteral("first.vennik"));
    // Writing the same saved read again must give the same bytes and so the same digest.
    EXPECT_EQ(read.digest, ReadFileOf(ReadFileBytes(saved)).digest);
    EXPECT_EQ(read.readAt, FirstVisit);
    // The default reader name of ReadInProcess has letters outside ASCII, which shows that the
    // name survives the way through the file.
    EXPECT_EQ(read.reader, "Lecteur Çà 00 00");
    // One report for each booked month of the demo card, oldest first, from 10/2024 to 02/2025.
    ASSERT_EQ(read.reports.size(), 5U);
    EXPECT_EQ(read.reports.front().month, "10/2024");
    EXPECT_TRUE(read.reports.back().report.has_value());
}

TEST(CompareReads, RefusesAReadLackingAMonthsReport) {
    // A file that lost the answer to one month's report is no whole read.
    SavedRead saved = ReadOf(ExampleProfile("demo.json"), FirstVisit);
    // Goes to ComparedReadOf without the file's bytes in between, as Compared() expects success.
    // Removing each exchange with this command leaves the replay no answer to give when it asks
    // for November's report.
    const std::string command = ReportCommandOf("20 24 11");
    std::erase_if(saved.exchanges, [&command](const RecordedExchange& exchange) {
        return BytesToHexText(std::string(exchange.command.begin(), exchange.command.end())) ==
               command;
    });
    const ReadToCompare taken = ComparedReadOf(saved, QStringLiteral("cut.vennik"), {});
    EXPECT_FALSE(taken.read.has_value());
    ASSERT_TRUE(taken.refusal.has_value());
    EXPECT_EQ(taken.refusal->check, ReadFileCheck::Replay);
}

// A finding made by hand and the line it must read as, so the wording is tested without reading a
// card.
struct LineCase {
    Finding finding;
    Language language;
    const char* line;
};

// The lines add what the raw values do not say: digits 00001610020 become 16.100,20 with a
// no-break space before the euro sign, 0700 becomes 7.00%, 4711 to 5000 gets +289, and 02/2025 to
// 04/2025 gets two months. A status word of 90 00 reads as "read", another one as refused with its
// bytes.
const LineCase Lines[] = {
    {{Kind::BookedMonthChanged, Severity::Severe, Field::Turnover, "11/2024", "1", "00001610020",
      "00001610021"},
     Language::German,
     "schwer: Bericht eines gebuchten Monats geändert: 11/2024, Umsatz 1: 00001610020 "
     "(16.100,20\u00A0€) → 00001610021 (16.100,21\u00A0€)"},
    {{Kind::BookedMonthChanged, Severity::Severe, Field::VatRate, "11/2024", "2", "0700", "1900"},
     Language::English,
     "severe: a booked month's report changed: 11/2024, VAT rate 2: 0700 (7.00%) → 1900 "
     "(19.00%)"},
    {{Kind::CounterForward, Severity::Note, Field::TransactionCounter, {}, {}, "4711", "5000"},
     Language::French,
     "note : compteur avancé : Compteur de transactions : 4711 → 5000 (+289)"},
    {{Kind::CounterForward, Severity::Note, Field::LastMonth, {}, {}, "02/2025", "04/2025"},
     Language::German,
     "Hinweis: Zähler weitergezählt: Letzter gebuchter Monat: 02/2025 → 04/2025 (+2 Monate)"},
    {{Kind::MonthsBooked, Severity::Note, Field::Months, {}, {}, "", "03/2025, 04/2025"},
     Language::English,
     "note: booked since the older read: Booked months: 03/2025, 04/2025"},
    {{Kind::MonthMissing, Severity::Severe, Field::Months, "12/2024", {}, "12/2024", ""},
     Language::German,
     "schwer: Monat der älteren Lesung fehlt: 12/2024"},
    {{Kind::BookedMonthChanged, Severity::Severe, Field::Report, "12/2024", {}, "90 00", "6A 88"},
     Language::English,
     "severe: a booked month's report changed: 12/2024, Monthly report: read → "
     "refused 6A 88"},
    {Consistent(), Language::German,
     "Die Historie der Karte ist zwischen 30.11.2026 16:45:00 und 03.02.2027 09:10:00 stimmig."},
};

TEST(FindingLine, SaysEachFindingInTheInterfaceLanguage) {
    for (const LineCase& c : Lines) {
        EXPECT_EQ(FindingLine(c.finding, Euro, c.language).toStdString(), c.line);
    }
}

TEST(SummaryLine, CountsSevereFindingsAndNotes) {
    const std::vector<Finding> findings = {
        {Kind::CounterBack, Severity::Severe, Field::TransactionCounter, {}, {}, "2", "1"},
        {Kind::MonthMissing, Severity::Severe, Field::Months, "12/2024", {}, "12/2024", ""},
        {Kind::CounterForward, Severity::Note, Field::ClosingCounter, {}, {}, "1", "2"},
    };
    EXPECT_EQ(SummaryLine(findings, Language::German).toStdString(),
              "Schwere Befunde: 2, Hinweise: 1");
    // The Consistent finding has the severity Note but is a verdict on the whole comparison, so
    // the summary does not count it and gives 0 notes.
    EXPECT_EQ(SummaryLine({Consistent()}, Language::English).toStdString(),
              "Severe findings: 0, notes: 0");
}

} // namespace
