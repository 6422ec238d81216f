// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion error raised in one of the main window's handlers is shown by
// the general error report from inside the handler: nothing leaves it into
// Qt's signal or event delivery, and the viewer goes on working.

#include "MonthCard.h"

#include "app/card-status/CardRemErr.h"
#include "card/CardMessages.h"
#include "data/read/StatusReader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
// Its module number is empty: no number, a conversion error.
const std::string MalformedReport = "C1 01 03 C2 04 41 42 43 44 C3 00 C4 01 07";

void Record(TMainForm& main, std::vector<std::string>& reported) {
    main.SetErrorPrompt([&reported](const std::string& message) { reported.push_back(message); });
}
} // namespace

TEST(HandlerErrors, MalformedMonthReportIsReportedOnceAndTheNextMonthShows) {
    MonthCardRun card("", 2, [](const std::string& month) {
        return month == "202410" ? MalformedReport : FullReport;
    });
    std::vector<std::string> reported;
    Record(card.main, reported);

    // The handler ends after the title line, as the window shows it.
    EXPECT_EQ(card.SelectMonth(0), QStringLiteral("+  0 | 10/2024:"));
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_FALSE(reported[0].empty());

    const QString next = card.SelectMonth(1);
    EXPECT_TRUE(next.startsWith(QStringLiteral("+  1 | 11/2024:\n"))) << next.toStdString();
    EXPECT_TRUE(next.contains(QStringLiteral("\tUmsatz:\t\t00002298000"))) << next.toStdString();
    EXPECT_EQ(reported.size(), 1U);

    // Each selection of the malformed month is one report.
    EXPECT_EQ(card.SelectMonth(0), QStringLiteral("+  0 | 10/2024:"));
    EXPECT_EQ(reported.size(), 2U);
}

TEST(HandlerErrors, ConversionErrorOfTheReadOnCardReadyIsReportedOnce) {
    ProgramRun run({}, [](ConnectorDouble& card) {
        card.readers = {"Virtual PCD 00 00"};
        card.cards[0].answer = [](const Bytes& command) {
            // A status whose version runs past the answer's end.
            const std::string status = HexTextToBytes(StatusCommand);
            return Bytes(command.begin(), command.end()) == Bytes(status.begin(), status.end())
                       ? Bytes{0xC1, 0x01, 0x03, 0xC2, 0x05, 0x31, 0x90, 0x00}
                       : Bytes{0x90, 0x00};
        };
    });
    TMainForm& main = run.windows->MainForm();
    main.Timer1()->stop();
    run.connector->ListReaders();
    run.connector->SetUseReaderNum(0);
    run.connector->ConnectCard();
    std::vector<std::string> reported;
    Record(main, reported);

    QEvent ready(static_cast<QEvent::Type>(WM_CARD_READY));
    EXPECT_TRUE(QCoreApplication::sendEvent(&main, &ready));
    ASSERT_EQ(reported.size(), 1U);

    // The window still answers the next message.
    QEvent removed(static_cast<QEvent::Type>(WM_CARD_REMOVED));
    EXPECT_TRUE(QCoreApplication::sendEvent(&main, &removed));
    EXPECT_TRUE(run.windows->CardRemErr().isVisible());
    EXPECT_EQ(reported.size(), 1U);
}
