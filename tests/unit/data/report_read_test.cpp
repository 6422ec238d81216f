// SPDX-License-Identifier: GPL-3.0-or-later
// The report read through the card channel: the command the card receives,
// the text appended on success, and the texts left alone on failure.

#include "ConnectorDouble.h"
#include "DecodedReportPrinting.h"
#include "card/CardAccess.h"
#include "data/read/CardSession.h"
#include "data/read/LoadMonths.h"
#include "data/reports/MonthReport.h"
#include "util/ConversionError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the monthly report read against a connector with queued answers and compares the bytes it
// recorded, the report text and the returned month. ReportData serves the successful cases, with
// ReportText and ReportValues as its two expected readings. A failed exchange leaves the text
// alone quietly, while an undecodable answer throws ConversionError. The last test drives a whole
// CardSession, whose queued answers must stand in the order the commands go out. The clock is
// fixed so that the date and time bytes of a command can be compared.
ReportClock May2012() {
    return [] { return ReportClockReading{2012, 5, 31, 9, 59}; };
}

// State 03 (its length byte is not examined), tax payer "AB", module number
// 1, last closing 2, one container.
const Bytes ReportData{0xC1, 0xC1, 0x03, 0xC2, 0x02, 0x41, 0x42, 0xC3, 0x01, 0x01, 0xC4,
                       0x01, 0x02, 0xE3, 0x00, 0xD8, 0x01, 0x1C, 0xDA, 0x01, 0x07};
// Container tag E3 gives the 3 in the heading, D8 with the byte 1C gives the turnover 1, and DA
// with 07 is padded to 0007. The text itself begins with a line break, so the carriage return put
// before it on appending yields "\r\r\n".
const std::string ReportText = "\r\nQOR Status: \t\t03\r\nSteuerpflichtigen ID: \tAB"
                               "\r\nQOR Nummer: \t\t1\r\nLetzter Tagesabschl.: \t2"
                               "\r\nContainer3 :\r\n\tUmsatz:\t\t1\r\n\tUmsatzst.satz:\t0007";
// The same bytes as separate values: items missing from ReportData are nullopt rather than empty
// strings.
const DecodedReport ReportValues{
    "03",         "AB",
    "1",          "2",
    std::nullopt, std::nullopt,
    std::nullopt, {{"3", "1", std::nullopt, "0007", std::nullopt, false, false}}};

// Takes the data by value, so the shared ReportData constant keeps its bytes when the status word
// is added.
Bytes WithStatus(Bytes data, std::uint8_t sw1, std::uint8_t sw2) {
    data.push_back(sw1);
    data.push_back(sw2);
    return data;
}

class ReportRead : public testing::Test {
protected:
    ReportChannel Channel() { return {access, command, Language::German}; }

    // The raw reference stays usable for looking at the sent commands after access has taken
    // ownership. Members are initialised in the order declared, so connector must stay before
    // access and card.
    ConnectorDouble& connector = *new ConnectorDouble;
    // Owns the connector and deletes it with the fixture; a test must not delete it as well.
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    DoubleCard& card = connector.ScannedCard(QueuedCard(), "Report Reader 0");
    CardData data;
    ReportCommand command{May2012()};
};

TEST_F(ReportRead, SendsTheCommandAndAppendsCarriageReturnAndReport) {
    card.answers.push_back(WithStatus(ReportData, 0x90, 0x00));
    std::string report = "Vorher";
    // Months are three bytes with two decimal digits in each: 20 12 01 is January 2012. First and
    // last month differ here, which shows that they land in separate items of the command.
    ReadMonthReport(Channel(), data, std::string("\x20\x12\x01", 3), "\x20\x12\x05", report);
    ASSERT_EQ(connector.sent.size(), 1u);
    // 0x14 is 20, the number of bytes between it and the closing 00: CD takes 6, CE 4, D0 and D1 5
    // each. CD and CE hold the fixed clock, 31 May 2012 at 09:59, and D0 and D1 the first and last
    // month.
    EXPECT_EQ(connector.sent[0], (Bytes{0x80, 0x42, 0x03, 0x00, 0x14, 0xCD, 0x04, 0x20, 0x12,
                                        0x05, 0x31, 0xCE, 0x02, 0x09, 0x59, 0xD0, 0x03, 0x20,
                                        0x12, 0x01, 0xD1, 0x03, 0x20, 0x12, 0x05, 0x00}));
    EXPECT_EQ(report, "Vorher\r" + ReportText);
    // The response is kept as hexadecimal text of three characters a byte, so 15 characters cover
    // the first five bytes.
    EXPECT_EQ(data.LastResponse.substr(0, 15), "C1 C1 03 C2 02 ");
}

// The carriage return is no separator that depends on earlier text: it is put in even when the
// report starts empty.
TEST_F(ReportRead, EmptyReportTextGetsCarriageReturnAndReport) {
    card.answers.push_back(WithStatus(ReportData, 0x90, 0x00));
    std::string report;
    ReadMonthReport(Channel(), data, std::string("\x20\x12\x05", 3), std::string("\x20\x12\x05", 3),
                    report);
    EXPECT_EQ(report, "\r" + ReportText);
}

// An empty answers list means that the card gives nothing back, and the expected statusWord is
// then empty too.
struct FailedExchange {
    const char* name;
    std::vector<Bytes> answers;
    std::string statusWord; // as a month node's report gives it
};

// ReportRead already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReportReadFailure : public ReportRead, public testing::WithParamInterface<FailedExchange> {};

TEST_P(ReportReadFailure, LeavesTheReportTextUnchanged) {
    card.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    // Filled beforehand so that the check for an empty LastResponse proves it was cleared.
    data.LastResponse = "alt";
    std::string report = "Vorher";
    ReadMonthReport(Channel(), data, std::string("\x20\x12\x05", 3), std::string("\x20\x12\x05", 3),
                    report);
    EXPECT_EQ(report, "Vorher");
    EXPECT_EQ(data.LastResponse, "");
    // One command even on failure, so the read is not repeated.
    EXPECT_EQ(connector.sent.size(), 1u);
}

// WrongStatusWord carries a complete, decodable report, which shows that the status word decides
// and not the data before it.
INSTANTIATE_TEST_SUITE_P(Answers, ReportReadFailure,
                         testing::Values(FailedExchange{"WrongStatusWord",
                                                        {WithStatus(ReportData, 0x6A, 0x82)},
                                                        "6A 82"},
                                         FailedExchange{"StatusWordOnly", {{0x69, 0x85}}, "69 85"},
                                         FailedExchange{"CardGone", {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadReport {
    const char* name;
    Bytes answer;
};

class ReportReadConversionError : public ReportRead,
                                  public testing::WithParamInterface<BadReport> {};

// Unlike a failed exchange, these answers end in 90 00, so decoding starts and throws. The text
// must still be as before, with no carriage return or partial report in it.
TEST_P(ReportReadConversionError, PassesOnAndLeavesTheReportTextUnchanged) {
    card.answers.push_back(GetParam().answer);
    std::string report = "Vorher";
    EXPECT_THROW(ReadMonthReport(Channel(), data, std::string("\x20\x12\x05", 3),
                                 std::string("\x20\x12\x05", 3), report),
                 ConversionError);
    EXPECT_EQ(report, "Vorher");
}

// C3 00 is a number without bytes. In CutOffContainer D8 announces four bytes, but what follows is
// just the status word, which is not report data. NoData succeeds without a single item.
INSTANTIATE_TEST_SUITE_P(Answers, ReportReadConversionError,
                         testing::Values(BadReport{"EmptyModuleNumber",
                                                   {0xC1, 0x01, 0x03, 0xC2, 0x00, 0xC3, 0x00, 0xC4,
                                                    0x01, 0x02, 0x90, 0x00}},
                                         BadReport{"CutOffContainer",
                                                   {0xC1, 0x01, 0x03, 0xC2, 0x00, 0xC3, 0x01, 0x01,
                                                    0xC4, 0x01, 0x02, 0xE1, 0x00, 0xD8, 0x04, 0x90,
                                                    0x00}},
                                         BadReport{"NoData", {0x90, 0x00}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportRead, MonthNodeAppendsItsReportToTheMemo) {
    card.answers.push_back(WithStatus(ReportData, 0x90, 0x00));
    data.CurrencyCode = "978";
    Memo memo;
    memo.SetText("+  2 | 07/2012\r\n:");
    // The label supplies both values of the result: the 2 before the bar is the distance and
    // 07/2012 the month, which is also sent as first and last month.
    const BookedMonthReport month = ShowMonthReport(Channel(), data, "+  2 | 07/2012", memo);
    ASSERT_EQ(connector.sent.size(), 1u);
    // Skips the 5 bytes up to the length, the 6 of the date item and the 4 of the time item,
    // leaving the two month items and the closing 00.
    const Bytes months(connector.sent[0].begin() + 15, connector.sent[0].end());
    EXPECT_EQ(months, (Bytes{0xD0, 0x03, 0x20, 0x12, 0x07, 0xD1, 0x03, 0x20, 0x12, 0x07, 0x00}));
    EXPECT_EQ(memo.Text(), "+  2 | 07/2012\r\n:\r" + ReportText);
    // The currency comes from the card data, not from the report, and an empty status word marks
    // success.
    EXPECT_EQ(month, (BookedMonthReport{"07/2012", 2, "978", ReportValues, ""}));
}

TEST_F(ReportRead, MonthNodeWhoseExchangeFailsKeepsTheMemo) {
    card.answers.push_back({0x6A, 0x82});
    Memo memo;
    memo.SetText("+  0 | 11/2008\r\n:");
    ShowMonthReport(Channel(), data, "+  0 | 11/2008", memo);
    ASSERT_EQ(connector.sent.size(), 1u);
    EXPECT_EQ(memo.Text(), "+  0 | 11/2008\r\n:");
}

// Runs with the same answers as the text test above. Distance and currency are filled in although
// the exchange failed; the report values are nullopt and the status word tells why.
TEST_P(ReportReadFailure, MonthNodeGivesTheCardsStatusWord) {
    card.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    data.CurrencyCode = "978";
    Memo memo;
    const BookedMonthReport month = ShowMonthReport(Channel(), data, "+ 13 | 12/2009", memo);
    EXPECT_EQ(month,
              (BookedMonthReport{"12/2009", 13, "978", std::nullopt, GetParam().statusWord}));
}

// An answer the channel refuses unread is the month's refusal with its
// length, not a missing answer: no status word, the fault instead.
TEST_F(ReportRead, MonthNodeAnsweredWhatCannotBeTakenGivesTheFault) {
    const struct {
        Bytes answer;
        AnswerFault fault;
    } cases[] = {
        {Bytes(300, 0x00), {AnswerFaultKind::TooLong, 300}},
        {{0x6A}, {AnswerFaultKind::NoStatusWord, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.size());
        card.answers = {c.answer};
        data.CurrencyCode = "978";
        Memo memo;
        const std::uint64_t unansweredBefore = access.UnansweredCommands();
        BookedMonthReport expected{"12/2009", 13, "978", std::nullopt, ""};
        expected.answerFault = c.fault;
        EXPECT_EQ(ShowMonthReport(Channel(), data, "+ 13 | 12/2009", memo), expected);
        EXPECT_EQ(access.UnansweredCommands(), unansweredBefore);
    }
}

// Booked months from 10/2024 at distances 0, 1 and 2.
const Bytes BookedMonths{0xC0, 0x03, 0x20, 0x24, 0x10, 0xC1, 0x03, 0x00, 0x01, 0x02, 0x90, 0x00};

// The command must have at least 15 bytes, or the range is invalid; callers first assert that a
// command was sent.
Bytes MonthsSent(const Bytes& command) {
    return Bytes(command.begin() + 15, command.end());
}

TEST_F(ReportRead, BoundSummaryCoversTheListedRangeAndMonthNodesTheirMonth) {
    std::vector<BookedMonthReport> watched;
    CardSession session(access, May2012());
    QObject::connect(&session, &CardSession::MonthReportFetched,
                     [&watched](const BookedMonthReport& month) { watched.push_back(month); });
    CardView& view = session.View();
    card.answers = {BookedMonths, WithStatus(ReportData, 0x90, 0x00),
                    WithStatus(ReportData, 0x90, 0x00)};

    std::string summary;
    LoadMonths(access, view, summary, session.Steps());
    ASSERT_EQ(connector.sent.size(), 2u);
    EXPECT_EQ(MonthsSent(connector.sent[1]),
              (Bytes{0xD0, 0x03, 0x20, 0x24, 0x10, 0xD1, 0x03, 0x20, 0x24, 0x12, 0x00}));
    EXPECT_EQ(view.MonthsSummary(), "\r" + ReportText);
    EXPECT_TRUE(watched.empty()) << "the summary is no month node's report";

    const int november = MonthsNode + 2;
    ASSERT_EQ(view.Tree().Text(november), "+  1 | 11/2024");
    view.SetSelected(november);
    view.QOR_ElementsChange();
    ASSERT_EQ(connector.sent.size(), 3u);
    EXPECT_EQ(MonthsSent(connector.sent[2]),
              (Bytes{0xD0, 0x03, 0x20, 0x24, 0x11, 0xD1, 0x03, 0x20, 0x24, 0x11, 0x00}));
    EXPECT_EQ(view.Value().Text(), "+  1 | 11/2024:\r\n\r" + ReportText);
    EXPECT_EQ(watched, (std::vector<BookedMonthReport>{{"11/2024", 1, "", ReportValues, ""}}));

    card.answers = {{0x6A, 0x88}};
    view.SetSelected(november + 1);
    view.QOR_ElementsChange();
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_EQ(watched[1], (BookedMonthReport{"12/2024", 2, "", std::nullopt, "6A 88"}));
}
} // namespace
