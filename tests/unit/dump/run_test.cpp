// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the dump over a connector double: the exit code and message of
// each way a scan or read can end, and that --reader shows the scan one
// reader alone.

#include "ConnectorDouble.h"
#include "DumpExitCode.h"
#include "DumpRun.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sstream>

namespace {
// The two names differ in the last digit alone and neither contains the other, so searching an
// output for one can't match the other by accident.
constexpr const char* First = "Virtual PCD 00 00";
constexpr const char* Second = "Virtual PCD 00 01";
// Commands are keys in a card's table and are matched as exact text, so spacing and letter case
// have to stay as they are.
constexpr const char* StatusCommand = "00 CA 01 F1 00";
// The demo card's status: tax payer "DE 123/456/78901 Bäckerei Müller", module 123.
constexpr const char* DemoStatus =
    "C1 01 03 C2 03 31 2E 30 C3 20 44 45 20 31 32 33 2F 34 35 36 2F 37 38 39 30 31 20 42 E4 63 "
    "6B 65 72 65 69 20 4D FC 6C 6C 65 72 C4 04 00 00 00 7B C5 06 0A 1B 2C 3D 4E 5F C6 02 03 D2 "
    "D5 02 01 14 C7 03 20 25 02 C8 04 00 00 12 67 C9 04 00 00 00 3A 90 00";

// The connector double with these readers, each card in the reader of its
// name.
std::unique_ptr<ConnectorDouble> Readers(const std::vector<std::string>& readers,
                                         const std::map<std::string, DoubleCard>& cards = {}) {
    // The connector keeps its cards by reader position, while the tests name them by reader. With
    // {First, Second} and a card for Second, the card lands at index 1 and index 0 stays empty. A
    // card whose name isn't in the list is left out without a message.
    auto connector = std::make_unique<ConnectorDouble>();
    connector->readers = readers;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        if (const auto card = cards.find(readers[i]); card != cards.end()) {
            connector->cards[static_cast<int>(i)] = card->second;
        }
    }
    return connector;
}

// Builds on the plain TableCard, which the tests use as a foreign card. Answering the select
// command with 90 00 is what makes it count as a QOR card. The status is passed in so that a test
// can have it refused ("6A 88"), cut short, or not answered at all (an empty string).
DoubleCard QorCard(const std::string& status) {
    DoubleCard card = TableCard();
    card.byCommand[CardAccess::SelectQorCommand] = "90 00";
    card.byCommand[StatusCommand] = status;
    return card;
}

// A QOR card with the demo status that answers command with nothing at all.
DoubleCard UnansweredAfterStatus(const std::string& command) {
    // The status is answered first, so the run gets past it and loses the card at a later command.
    DoubleCard card = QorCard(DemoStatus);
    card.byCommand[command] = "";
    return card;
}

// One row of the table below. Both text parts are searched for, not compared whole, so an empty
// part matches any output and checks nothing.
struct RunCase {
    const char* name;
    std::vector<std::string> readers;
    std::map<std::string, DoubleCard> cards;
    // The value of --reader; std::nullopt tries all the readers.
    std::optional<std::string> reader;
    int exitCode;
    std::string errPart; // standard error holds this
    std::string outPart; // standard output holds this
    // Being last with a default, it can be left out by the rows where the PC/SC service answers.
    std::string serviceFailure = {};
};

class DumpRun : public testing::TestWithParam<RunCase> {};

// Runs one row from connector to exit code. The connector is changed through the pointer before
// the move, since RunDump takes ownership and the pointer is null afterwards.
TEST_P(DumpRun, ExitCodeAndMessage) {
    const RunCase& c = GetParam();
    auto connector = Readers(c.readers, c.cards);
    connector->serviceFailure = c.serviceFailure;
    DumpOptions options;
    options.reader = c.reader;
    // The expected messages are in English, so the language is fixed here.
    options.lang = "en";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunDump(options, std::move(connector), out, err), c.exitCode) << err.str();
    EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
    EXPECT_NE(out.str().find(c.outPart), std::string::npos) << out.str();
    // A run that fails must leave standard output empty, so that a script reading it never gets
    // half a dump. The errors go to standard error alone.
    if (c.exitCode != DumpExit::Read) {
        EXPECT_EQ(out.str(), "");
    }
    // Checked after failed runs too: a module still installed would be there for the next test in
    // the same process, although its run is over.
    EXPECT_EQ(InstalledCardAccess(), nullptr) << "the run leaves its module installed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpRun,
    testing::Values(
        RunCase{"NoReader", {}, {}, std::nullopt, DumpExit::NoReader, "no card reader", ""},
        RunCase{"ServiceUnreachable",
                {},
                {},
                std::nullopt,
                DumpExit::NoReader,
                "vennik-dump: cannot reach the PC/SC service (pcscd): "
                "SCardEstablishContext: SCARD_E_NO_SERVICE\n",
                "",
                "SCardEstablishContext: SCARD_E_NO_SERVICE"},
        RunCase{"ServiceUnreachableForANamedReader",
                {},
                {},
                std::string("Other Reader"),
                DumpExit::NoReader,
                "cannot reach the PC/SC service (pcscd): SCardListReaders: SCARD_F_COMM_ERROR",
                "",
                "SCardListReaders: SCARD_F_COMM_ERROR"},
        RunCase{"ReaderWithoutCard",
                {First},
                {},
                std::nullopt,
                DumpExit::NoQorCard,
                "no card with the QOR application",
                ""},
        RunCase{"ForeignCard",
                {First},
                {{First, TableCard()}},
                std::nullopt,
                DumpExit::NoQorCard,
                "no card with the QOR application",
                ""},
        RunCase{"StatusRefused",
                {First},
                {{First, QorCard("6A 88")}},
                std::nullopt,
                DumpExit::StatusReadFailed,
                "status could not be read",
                ""},
        RunCase{"StatusUnanswered",
                {First},
                {{First, QorCard("")}},
                std::nullopt,
                DumpExit::CardLost,
                "vennik-dump: the card was removed or stopped answering during the read\n",
                ""},
        RunCase{"LaterCommandUnanswered",
                {First},
                {{First, UnansweredAfterStatus("00 CA 01 F3 00")}},
                std::nullopt,
                DumpExit::CardLost,
                "vennik-dump: the card was removed or stopped answering during the read\n",
                ""},
        RunCase{"StatusCutOff",
                {First},
                {{First, QorCard("C1 01 03 C2 05 31 90 00")}},
                std::nullopt,
                DumpExit::ConversionFailed,
                "vennik-dump: ",
                ""},
        RunCase{"QorCard",
                {First},
                {{First, QorCard(DemoStatus)}},
                std::nullopt,
                DumpExit::Read,
                "",
                "Tax payer label: DE 123/456/78901 Bäckerei Müller-123"},
        RunCase{"QorCardInSecondReader",
                {First, Second},
                {{Second, QorCard(DemoStatus)}},
                std::nullopt,
                DumpExit::Read,
                "",
                "Reader: Virtual PCD 00 01"},
        RunCase{"NamedReaderMissing",
                {First},
                {{First, QorCard(DemoStatus)}},
                std::string("Other Reader"),
                DumpExit::NoReader,
                "no reader named \"Other Reader\"",
                ""},
        RunCase{"NamedReaderWithoutCard",
                {First, Second},
                {{First, QorCard(DemoStatus)}},
                std::string(Second),
                DumpExit::NoQorCard,
                "vennik-dump: the reader \"Virtual PCD 00 01\" holds no card\n",
                ""},
        RunCase{"NamedReaderWithForeignCard",
                {First, Second},
                {{Second, TableCard()}},
                std::string(Second),
                DumpExit::NoQorCard,
                "vennik-dump: no card with the QOR application\n",
                ""},
        RunCase{"NamedReaderWithCard",
                {First, Second},
                {{Second, QorCard(DemoStatus)}},
                std::string(Second),
                DumpExit::Read,
                "",
                "Reader: Virtual PCD 00 01"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Both readers hold the same QOR card, so the run would succeed with either one. What shows that
// the first was left alone is the connector's record and the trace, not the exit code.
TEST(DumpRunReader, NamedReaderAloneIsTried) {
    auto connector =
        Readers({First, Second}, {{First, QorCard(DemoStatus)}, {Second, QorCard(DemoStatus)}});
    // The record has to be fetched before the connector is moved into RunDump. It is shared with
    // the connector, so it can still be read once the run is over.
    const auto used = connector->used;
    DumpOptions options;
    options.reader = Second;
    options.trace = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunDump(options, std::move(connector), out, err), DumpExit::Read);
    // Index 1 is the second reader's position. The value -1 is let through as well, since it can't
    // be a position in the list; index 0 would be the first reader and fails the test.
    for (const int index : *used) {
        EXPECT_TRUE(index == 1 || index == -1) << "reader " << index << " was used";
    }
    // Two readers are connected but the trace counts 01, because the scan is shown the named
    // reader alone.
    EXPECT_NE(err.str().find("[maroon] Anzahl der angeschlossenen Leser 01\n"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("[maroon] QOR gefunden in Virtual PCD 00 01\n"), std::string::npos);
    // The first reader's name mustn't turn up even in the trace.
    EXPECT_EQ(err.str().find(First), std::string::npos);
}

// Each pass sets exactly one of the two options. A reader is connected, so an empty record means
// that the run chose not to use it, not that there was nothing to use. Both end with the exit code
// of a successful read.
TEST(DumpRunReader, HelpAndVersionTouchNoCard) {
    for (const bool help : {true, false}) {
        auto connector = Readers({First});
        const auto used = connector->used;
        DumpOptions options;
        options.help = help;
        options.version = !help;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunDump(options, std::move(connector), out, err), DumpExit::Read);
        // The trailing space in the second text asks for the program's name followed by something
        // more.
        EXPECT_NE(out.str().find(help ? "usage: vennik-dump" : "vennik-dump "), std::string::npos);
        EXPECT_TRUE(used->empty());
        EXPECT_EQ(err.str(), "");
    }
}

// The counterpart to the trace test above: a successful read without the trace option writes no
// byte to standard error.
TEST(DumpRunReader, WithoutTraceNothingOnStandardError) {
    auto connector = Readers({First}, {{First, QorCard(DemoStatus)}});
    DumpOptions options;
    options.json = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunDump(options, std::move(connector), out, err), DumpExit::Read);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str().rfind("{\n  \"read\": {", 0), 0u) << out.str();
    // The leading brace and comma tie this match to the dump's own "reader" key right after the
    // "read" object. Without them the key of the same name inside "read" could match.
    EXPECT_NE(out.str().find("},\n  \"reader\": \"Virtual PCD 00 00\","), std::string::npos)
        << out.str();
}

// The demo status and two booked months, 10/2024 and 11/2024. The card
// knows no report command: each carries the time, and this card answers
// exact texts only, so it refuses every report with 6A 82.
DoubleCard CardRefusingReports() {
    DoubleCard card = QorCard(DemoStatus);
    // The extra answer is the sole change to the QOR card. A test that needs booked months has to
    // start from this card.
    card.byCommand["00 CA 01 F2 00"] = "D0 03 20 24 10 D4 02 00 01 90 00";
    return card;
}

// A standard output that takes room bytes and then fails each write with
// ENOSPC, as a file on a full disk does (room 0: /dev/full).
class FullOutput : public std::streambuf {
public:
    // No buffer is set up, so a single character goes straight to overflow and a string to xsputn.
    // The count of bytes taken is therefore exact at any moment.
    explicit FullOutput(std::size_t room) : room_(room) {}
    const std::string& Written() const { return written_; }

protected:
    // Passes the one byte on to xsputn, so that the limit and errno are handled in one place.
    // Returning eof is how a stream buffer reports the failure.
    int_type overflow(int_type c) override {
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        // The subtraction can't wrap below zero, because no more than the remaining room is ever
        // appended. With room 10, a first write of 17 bytes takes 10 and a second one takes 0.
        const std::size_t taken =
            std::min(room_ - written_.size(), static_cast<std::size_t>(count));
        written_.append(text, taken);
        if (taken < static_cast<std::size_t>(count)) {
            // The expected message ends in the system's text for this error, so errno has to be
            // set as a real failed write would set it.
            errno = ENOSPC;
        }
        // A count smaller than the one asked for makes the std::ostream set its badbit, through
        // which the writer can notice the failure.
        return static_cast<std::streamsize>(taken);
    }

private:
    // The total, not what is left: the rest is found by subtracting the length of written_.
    std::size_t room_;
    std::string written_;
};

// Goes through each kind of output, from the dumps to help and version, which touch no card. All
// of them have to end in OutputNotWritten, even where the read itself went well.
TEST(DumpRunOutput, AnOutputNotWrittenWholeIsTold) {
    const struct {
        const char* name;
        std::function<void(DumpOptions&)> set;
    } cases[] = {
        {"text", [](DumpOptions&) {}},
        {"json", [](DumpOptions& o) { o.json = true; }},
        {"csv", [](DumpOptions& o) { o.csv = true; }},
        {"months json",
         [](DumpOptions& o) {
             o.months = true;
             o.json = true;
         }},
        {"list readers", [](DumpOptions& o) { o.listReaders = true; }},
        {"help", [](DumpOptions& o) { o.help = true; }},
        {"version", [](DumpOptions& o) { o.version = true; }},
    };
    for (const auto& c : cases) {
        // Room 0 fails at the first byte, room 10 in the middle of the output, after some bytes
        // have been accepted.
        for (const std::size_t room : {std::size_t{0}, std::size_t{10}}) {
            SCOPED_TRACE(std::string(c.name) + ", room " + std::to_string(room));
            DumpOptions options;
            options.lang = "en";
            c.set(options);
            FullOutput full(room);
            std::ostream out(&full);
            std::ostringstream err;
            EXPECT_EQ(
                RunDump(options, Readers({First}, {{First, CardRefusingReports()}}), out, err),
                DumpExit::OutputNotWritten);
            // The comparison is of the whole text, so the failure has to be told once and with
            // nothing beside it.
            EXPECT_EQ(err.str(),
                      "vennik-dump: cannot write standard output: No space left on device\n");
            // The accepted bytes fill the room exactly. For 10 this also shows that the output is
            // longer than that, so the case really does break off midway.
            EXPECT_EQ(full.Written().size(), room);
        }
    }
}

TEST(DumpRunReader, ReaderNamesAsPcscGivesThem) {
    // UTF-8, as pcsc-lite gives them; Windows-1252 has "ä" but not "Č" or "č".
    const std::string german = "Lesegerät 00 00";
    // In the trace, which goes through Windows-1252, "Č" and "č" each become "?", giving "?te?ka
    // 00 01". Standard output has to keep the name whole.
    const std::string czech = "Čtečka 00 01";
    const struct {
        const char* name;
        std::function<void(DumpOptions&)> set;
        std::string outPart;
        std::string tracePart;
    } cases[] = {
        {"text, every reader tried", [](DumpOptions&) {}, "Reader: Čtečka 00 01\n",
         "[maroon] ?te?ka 00 01\n"},
        {"json, every reader tried", [](DumpOptions& o) { o.json = true; },
         "\"reader\": \"Čtečka 00 01\", \"atr\": \"3B 80 80 01 01\", \"protocol\": \"T=1\"",
         "[maroon] QOR gefunden in ?te?ka 00 01\n"},
        {"named by its UTF-8 name", [&](DumpOptions& o) { o.reader = czech; },
         "Reader: Čtečka 00 01\n", "[maroon] Anzahl der angeschlossenen Leser 01\n"},
        {"list", [](DumpOptions& o) { o.listReaders = true; },
         "Lesegerät 00 00: a card without the QOR application\nČtečka 00 01: a card with the "
         "QOR application\n",
         ""},
        {"list as json",
         [](DumpOptions& o) {
             o.listReaders = true;
             o.json = true;
         },
         "{\"reader\": \"Lesegerät 00 00\", \"card\": true", ""},
    };
    // The first reader holds a foreign card and the second the QOR card, so a scan of both has to
    // pass the first to succeed. Trace is on in all cases; the two listings have an empty
    // tracePart, which matches anything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DumpOptions options;
        options.lang = "en";
        options.trace = true;
        c.set(options);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(
            RunDump(options,
                    Readers({german, czech}, {{german, TableCard()}, {czech, QorCard(DemoStatus)}}),
                    out, err),
            DumpExit::Read)
            << err.str();
        EXPECT_NE(out.str().find(c.outPart), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.tracePart), std::string::npos) << err.str();
    }
    // The German reader's name is whole in the monitor's code page.
    DumpOptions options;
    // Naming the reader with the foreign card makes the scan end without a QOR card, so its name
    // appears in the trace line for a card that doesn't fit.
    options.reader = german;
    options.trace = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunDump(options, Readers({german, czech}, {{german, TableCard()}}), out, err),
              DumpExit::NoQorCard);
    // "ä" exists in Windows-1252, so the name survives the conversion there and back, unlike the
    // Czech one.
    EXPECT_NE(err.str().find("[maroon] keine QOR in Lesegerät 00 00\n"), std::string::npos)
        << err.str();
    // The message has to come last, after the trace lines that share standard error with it.
    EXPECT_TRUE(err.str().ends_with("vennik-dump: no card with the QOR application\n"));
}

// Runs the same card through the forms and periods. Each report is refused by the card, yet the
// run still ends as Read and lists the refusal as that month's error. An empty period is no
// failure either: the reports are empty, and one line on standard error says why.
TEST(DumpRunMonths, ReportsOfTheMonthNodesInListOrder) {
    struct Case {
        const char* name;
        std::function<void(DumpOptions&)> set;
        std::string out;
        // Compared whole, so the default of an empty string asks for silence on standard error.
        std::string err = {};
    };
    // The end of the JSON output, from the reports to the closing brace. The first booked month
    // has distance 0 and the next one 1.
    const std::string refusedJson =
        "  \"reports\": [\n"
        "    {\"month\": \"10/2024\", \"distance\": 0, \"serialNumber\": \"0A1B2C3D4E5F\", "
        "\"error\": \"refused\", \"statusWord\": \"6A 82\"},\n"
        "    {\"month\": \"11/2024\", \"distance\": 1, \"serialNumber\": \"0A1B2C3D4E5F\", "
        "\"error\": \"refused\", \"statusWord\": \"6A 82\"}\n"
        "  ]\n}\n";
    // Fifteen columns, with "\r\n" as the line end. The rows below have to keep the same number of
    // fields.
    const std::string header = "month,distance,container,turnover,negativeTurnover,vatRate,"
                               "transactions,overflow,vatRateChanged,error,serialNumber,"
                               "taxPayerId,currencyCode,turnoverAmount,negativeTurnoverAmount\r\n";
    // The last five columns: serial number, tax payer, currency and two amounts left empty because
    // there is no report. The tax payer stands here without the "-123" that the label adds.
    const std::string identity = ",0A1B2C3D4E5F,DE 123/456/78901 Bäckerei Müller,978,,\r\n";
    // Month and distance are followed by seven empty fields, from container to vatRateChanged, and
    // then the error. Together with the five of identity that makes fifteen.
    const std::string october = "10/2024,0,,,,,,,,refused 6A 82" + identity;
    const std::string november = "11/2024,1,,,,,,,,refused 6A 82" + identity;
    const std::string csv = header + october + november;
    const Case cases[] = {
        {"json with months",
         [](DumpOptions& o) {
             o.json = true;
             o.months = true;
         },
         refusedJson},
        {"csv", [](DumpOptions& o) { o.csv = true; }, csv},
        {"csv with months",
         [](DumpOptions& o) {
             // The CSV holds the reports in any case, so asking for months as well must change
             // nothing.
             o.csv = true;
             o.months = true;
         },
         csv},
        {"csv from 11/2024",
         [](DumpOptions& o) {
             o.csv = true;
             // With one bound the other side stays open. The row for 11/2024 keeps distance 1, as
             // the distance isn't counted again from the start of the period.
             o.period.first = MonthCount("11/2024");
         },
         header + november},
        {"csv up to 10/2024",
         [](DumpOptions& o) {
             o.csv = true;
             // The last month belongs to the period, so 10/2024 itself is still listed.
             o.period.last = MonthCount("10/2024");
         },
         header + october},
        {"csv of a period without booked months",
         [](DumpOptions& o) {
             o.csv = true;
             // With both bounds set, the message names both. The CSV keeps its header line even
             // when no row follows.
             o.period = {MonthCount("01/2025"), MonthCount("02/2025")};
         },
         header, "vennik-dump: no booked month in the period from 01/2025 to 02/2025\n"},
        {"json with months from a month after the last booked",
         [](DumpOptions& o) {
             o.json = true;
             o.months = true;
             // 12/2024 is one month past the last booked one. With no upper bound the message says
             // "from" alone, and the JSON has an empty "reports" list instead of dropping the key.
             o.period.first = MonthCount("12/2024");
         },
         "  \"reports\": []\n}\n", "vennik-dump: no booked month in the period from 12/2024\n"},
        {"csv up to a month before the first booked",
         [](DumpOptions& o) {
             o.csv = true;
             o.period.last = MonthCount("09/2024");
         },
         header, "vennik-dump: no booked month in the period to 09/2024\n"},
        {"json with months of 11/2024",
         [](DumpOptions& o) {
             o.json = true;
             o.months = true;
             // The same month as both bounds selects just that month, since both ends are
             // included.
             o.period = {MonthCount("11/2024"), MonthCount("11/2024")};
         },
         "  \"reports\": [\n"
         "    {\"month\": \"11/2024\", \"distance\": 1, \"serialNumber\": \"0A1B2C3D4E5F\", "
         "\"error\": \"refused\", \"statusWord\": \"6A 82\"}\n"
         "  ]\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connector = Readers({First}, {{First, CardRefusingReports()}});
        DumpOptions options;
        c.set(options);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunDump(options, std::move(connector), out, err), DumpExit::Read) << err.str();
        EXPECT_EQ(err.str(), c.err);
        // The CSV can be compared whole. The JSON has the dump itself before the reports, so only
        // its end is compared.
        if (options.csv) {
            EXPECT_EQ(out.str(), c.out);
        } else {
            // Stops the test before the subtraction below could wrap around, which would make
            // substr throw.
            ASSERT_GE(out.str().size(), c.out.size());
            EXPECT_EQ(out.str().substr(out.str().size() - c.out.size()), c.out) << out.str();
        }
    }
}

// The card has booked months, so leaving out the reports is due to the missing option alone. The
// key must be absent, not an empty list as for a period without months.
TEST(DumpRunMonths, NoReportsWithoutMonths) {
    auto connector = Readers({First}, {{First, CardRefusingReports()}});
    DumpOptions options;
    options.json = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunDump(options, std::move(connector), out, err), DumpExit::Read);
    EXPECT_EQ(out.str().find("\"reports\""), std::string::npos);
    const std::string end = "\n  ]\n}\n"; // the nodes close the object
    ASSERT_GE(out.str().size(), end.size());
    // The nodes' closing bracket has to be followed directly by the closing brace, with no comma
    // left over from the absent reports.
    EXPECT_EQ(out.str().substr(out.str().size() - end.size()), end);
}
} // namespace
