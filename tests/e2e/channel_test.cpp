// SPDX-License-Identifier: GPL-3.0-or-later
// The card channel on the rig: what is sent, what is logged, what the caller
// gets back.

#include "CardAccessRig.h"
#include "SimCard.h"

#include <QRegularExpression>

namespace {

// The last command the virtual card received, as bare upper-case hex.
QString LastCommand(const SimCard& card) {
    // Stays empty if no command was received. Lines starting with # are the simulator's remarks,
    // not commands.
    QString last;
    for (const QString& line : card.Log().split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#')) {
            last = line;
        }
    }
    return last.remove(QRegularExpression("\\s")).toUpper();
}

// sent is in the form LastCommand returns, result the status word as the monitor prints it.
struct ChannelCase {
    const char* name;
    std::string command;
    bool success;
    QString sent;
    std::string result;
};

TEST_F(CardAccessRig, ExchangeApduFollowsTheStatusWordRule) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    ASSERT_EQ(access->StartCard(), 0);
    ASSERT_TRUE(WaitForMessages(1));

    // The first two differ only in letter case and must reach the card as the same bytes. The
    // third gets an answer, 6A 82, but still counts as failed.
    const ChannelCase cases[] = {
        {"90 00 alone", "00 A4 04 00 08 D2 76 00 01 48 51 4F 52", true,
         "00A4040008D276000148514F52", "90 00"},
        {"lower case", "00 a4 04 00 08 d2 76 00 01 48 51 4f 52", true, "00A4040008D276000148514F52",
         "90 00"},
        {"file not found", "00 A4 04 00 02 3F 00", false, "00A40400023F00", "6A 82"},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        // Filled beforehand to show that the call empties it, on failure too. The status word is
        // not part of it, so 90 00 alone gives an empty response.
        std::string response = "left over";
        EXPECT_EQ(access->ExchangeApdu(c.command, response), c.success);
        EXPECT_EQ(response, "");
        EXPECT_EQ(LastCommand(card), c.sent);
        // The monitor repeats the command as the caller wrote it: the lower-case one stays lower
        // case.
        EXPECT_EQ(lines.Lines(),
                  (std::vector<LogLine>{{"Card,APDU;" + c.command, std::nullopt},
                                        {"Result;   " + c.result, LogColour::Black}}));
    }

    card.Remove();
    // The count goes on from the insertion, so the removal is the second message.
    ASSERT_TRUE(WaitForMessages(2));
    lines.Clear();
    std::string response = "left over";
    EXPECT_FALSE(access->ExchangeApdu("00 A4 04 00 08 D2 76 00 01 48 51 4F 52", response));
    EXPECT_EQ(response, "");
    // Without a card the command is still logged, but no result line follows it.
    EXPECT_EQ(
        lines.Lines(),
        (std::vector<LogLine>{{"Card,APDU;00 A4 04 00 08 D2 76 00 01 48 51 4F 52", std::nullopt}}));
}

// A card answering a single byte: the monitor shows the command, that byte
// as the result and its refusal, and the command fails, with the card still
// there.
TEST_F(CardAccessRig, OneByteAnswerIsLoggedAsTheResult) {
    const QString profile = profiles.filePath("one-byte.json");
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"overrides": [{"command": "00 CA 01 F2 *", "answer": "90"}]})");
    // The file object lives on until the test ends, so it must be closed here for the content to
    // be on disk when the simulator reads it.
    file.close();
    SimCard card(profile, SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    ASSERT_EQ(access->StartCard(), 0);
    ASSERT_TRUE(WaitForMessages(1));

    lines.Clear();
    std::string response = "left over";
    EXPECT_FALSE(access->ExchangeApdu("00 CA 01 F2 00", response));
    EXPECT_EQ(response, "");
    EXPECT_EQ(LastCommand(card), "00CA01F200");
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{
                                 {"Card,APDU;00 CA 01 F2 00", std::nullopt},
                                 {"Result;   90", LogColour::Black},
                                 {"Antwort ohne Statuswort (1 Byte), abgelehnt", LogColour::Red}}));
    // The fault carries the number of bytes that came, here 1. As something did arrive, the
    // command does not count as unanswered.
    EXPECT_EQ(access->LastAnswerFault(), (AnswerFault{AnswerFaultKind::NoStatusWord, 1}));
    EXPECT_EQ(access->UnansweredCommands(), 0u);
}

} // namespace
