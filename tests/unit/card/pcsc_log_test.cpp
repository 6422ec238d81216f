// SPDX-License-Identifier: GPL-3.0-or-later
// The names of PC/SC results and the warnings of vennik.pcsc: a failure of
// the service or the reader is a warning, on by default; a state a reader is
// normally in is an info message, off by default.

#include "card/PcscLog.h"

#include <gtest/gtest.h>

namespace {

// A result without a name comes back as 0x and eight upper-case hex digits. 0x801000FF has the
// same leading digits as the PC/SC error codes, so looking like one is not enough to get a name.
TEST(PcscLog, ResultNames) {
    const struct {
        LONG result;
        const char* name;
    } cases[] = {
        {SCARD_S_SUCCESS, "SCARD_S_SUCCESS"},
        {SCARD_E_NO_SERVICE, "SCARD_E_NO_SERVICE"},
        {SCARD_E_NO_READERS_AVAILABLE, "SCARD_E_NO_READERS_AVAILABLE"},
        {SCARD_E_NO_SMARTCARD, "SCARD_E_NO_SMARTCARD"},
        {SCARD_W_REMOVED_CARD, "SCARD_W_REMOVED_CARD"},
        {SCARD_F_COMM_ERROR, "SCARD_F_COMM_ERROR"},
        {SCARD_E_SERVICE_STOPPED, "SCARD_E_SERVICE_STOPPED"},
        {static_cast<LONG>(0x12345678), "0x12345678"},
        {static_cast<LONG>(0x801000FF), "0x801000FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PcscResultName(c.result), c.name);
    }
    EXPECT_EQ(PcscFailure("SCardEstablishContext", SCARD_E_NO_SERVICE),
              "SCardEstablishContext: SCARD_E_NO_SERVICE");
}

TEST(PcscLog, ServiceOutOfReach) {
    // SCARD_F_COMM_ERROR counts with the service codes here: the exchange with the service itself
    // has failed.
    for (const LONG result : {SCARD_E_NO_SERVICE, SCARD_E_SERVICE_STOPPED, SCARD_F_COMM_ERROR}) {
        EXPECT_TRUE(PcscServiceUnreachable(result)) << PcscResultName(result);
    }
    // These results are answers from a working service, success included, so a missing reader or
    // card must not pass for a lost service.
    for (const LONG result : {SCARD_S_SUCCESS, SCARD_E_NO_READERS_AVAILABLE, SCARD_E_NO_SMARTCARD,
                              SCARD_E_UNKNOWN_READER, SCARD_E_TIMEOUT}) {
        EXPECT_FALSE(PcscServiceUnreachable(result)) << PcscResultName(result);
    }
}

// Qt takes the message handler as a plain function pointer, which cannot capture, so the collected
// lines live at namespace scope.
QStringList logged;

// Any type but a warning is marked "other", so an info message that got through would show up as
// an extra line and fail the comparison.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    logged << QStringLiteral("%1 %2: %3")
                  .arg(type == QtWarningMsg ? "warning" : "other",
                       QString::fromLatin1(context.category), message);
}

TEST(PcscLog, WarningsOnByDefaultNormalStatesQuiet) {
    EXPECT_TRUE(lcPcsc().isWarningEnabled());
    EXPECT_FALSE(lcPcsc().isInfoEnabled());
    // The list outlives a single test run, so it starts empty here.
    logged.clear();
    // The handler is process-wide. It is put back before the comparison, so that later messages go
    // to the previous one again.
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    // Six failures leave three lines: the two SCARD_E_NO_SMARTCARD and the SCARD_W_REMOVED_CARD
    // are normal states and stay quiet, with or without a reader's name. A missing reader is still
    // a warning.
    LogPcscFailure("SCardEstablishContext", SCARD_E_NO_SERVICE);
    LogPcscFailure("SCardConnect", SCARD_E_NO_SMARTCARD);
    LogPcscFailure("SCardTransmit", SCARD_W_REMOVED_CARD);
    LogPcscFailure("SCardListReaders", SCARD_E_NO_READERS_AVAILABLE);
    LogPcscFailure("SCardConnect", SCARD_E_SHARING_VIOLATION, "Virtual PCD 00 01");
    LogPcscFailure("SCardConnect", SCARD_E_NO_SMARTCARD, "Virtual PCD 00 00");
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged,
              (QStringList{
                  "warning vennik.pcsc: SCardEstablishContext: SCARD_E_NO_SERVICE",
                  "warning vennik.pcsc: SCardListReaders: SCARD_E_NO_READERS_AVAILABLE",
                  "warning vennik.pcsc: SCardConnect: SCARD_E_SHARING_VIOLATION (reader \"Virtual "
                  "PCD 00 01\")",
              }));
}

} // namespace
