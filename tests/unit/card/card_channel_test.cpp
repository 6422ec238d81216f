// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "card/CardFunc.h"

#include <cstring>

namespace {

// Checks how a command text becomes an exchange with the card and what is kept of it: response,
// status word, fault, log lines and the count of unanswered commands. A table of exchanges is run
// through both CardCommand and ExchangeApdu; the tests after it look at single rules, such as who
// owns the response text, and at the free functions that act on an installed module. The fixture
// starts with a card connected in reader 0, and tests script its answers through the card's queue.
class CardChannelTest : public CardAccessTest {
protected:
    CardChannelTest() {
        connector.readers = {"Reader"};
        // A default card: once its queue is empty it answers 90 00, so a test that needs another
        // answer must queue it.
        connector.cards[0] = {};
        connector.ListReaders();
        connector.SetUseReaderNum(0);
        connector.StartWatch();
        connector.ConnectCard();
    }
};

// One exchange and all that must be seen of it. The log, sent bytes, status word and fault are
// compared by the CardCommand test alone; ExchangeApdu is held to result and response, with 0 read
// as true and -1 as false.
struct ChannelCase {
    const char* name;
    std::string command;
    Bytes answer; // empty: the card was pulled before the command
    std::int32_t result;
    std::string response;
    Bytes sent;
    std::vector<LogLine> log;
    std::string statusWord;  // what the channel keeps of the answer's end
    bool unanswered = false; // counts as a command that got no answer
    // The answer refused unread, with its length: the card did answer.
    std::optional<AnswerFault> fault = std::nullopt;
};

// The rows run in order on one connector and one access module, so a row also proves that nothing
// of the row before is left. In "data and 90 00" the card sends 01 01 20 90 00: the response is
// "01 01 20", the status word "90 00", and the log shows all five bytes.
const ChannelCase channelCases[] = {
    {"status word alone",
     "00 CA 01 F1 00",
     {0x90, 0x00},
     0,
     "",
     {0x00, 0xCA, 0x01, 0xF1, 0x00},
     {{"Card,APDU;00 CA 01 F1 00", std::nullopt}, {"Result;   90 00", LogColour::Black}},
     "90 00"},
    {"data and 90 00",
     "00 CA 01 F3 00",
     {0x01, 0x01, 0x20, 0x90, 0x00},
     0,
     "01 01 20",
     {0x00, 0xCA, 0x01, 0xF3, 0x00},
     {{"Card,APDU;00 CA 01 F3 00", std::nullopt}, {"Result;   01 01 20 90 00", LogColour::Black}},
     "90 00"},
    {"file not found",
     "00 A4 04 00 08 D2 76 00 01 48 51 4F 52",
     {0x6A, 0x82},
     -1,
     "",
     {0x00, 0xA4, 0x04, 0x00, 0x08, 0xD2, 0x76, 0x00, 0x01, 0x48, 0x51, 0x4F, 0x52},
     {{"Card,APDU;00 A4 04 00 08 D2 76 00 01 48 51 4F 52", std::nullopt},
      {"Result;   6A 82", LogColour::Black}},
     "6A 82"},
    {"one byte answer",
     "00 CA 01 F2 00",
     {0x90},
     -1,
     "",
     {0x00, 0xCA, 0x01, 0xF2, 0x00},
     {{"Card,APDU;00 CA 01 F2 00", std::nullopt},
      {"Result;   90", LogColour::Black},
      {"Antwort ohne Statuswort (1 Byte), abgelehnt", LogColour::Red}},
     "",
     false,
     AnswerFault{AnswerFaultKind::NoStatusWord, 1}},
    {"lower case, sent as the same bytes and logged as written",
     "00 b2 86 00 0a",
     {0x90, 0x00},
     0,
     "",
     {0x00, 0xB2, 0x86, 0x00, 0x0A},
     {{"Card,APDU;00 b2 86 00 0a", std::nullopt}, {"Result;   90 00", LogColour::Black}},
     "90 00"},
    // After a command with an answer: the status word of that one is gone too.
    {"card pulled",
     "00 CA 01 F1 00",
     {},
     -1,
     "",
     {},
     {{"Card,APDU;00 CA 01 F1 00", std::nullopt}},
     "",
     true},
    // The card's answer all the same, refused whole with its length: not a
    // card gone.
    {"answer longer than an APDU",
     "00 CA 01 F4 00",
     Bytes(CardConnector::MaxApduLength + 1, 0x90),
     -1,
     "",
     {0x00, 0xCA, 0x01, 0xF4, 0x00},
     {{"Card,APDU;00 CA 01 F4 00", std::nullopt},
      {"Result;   Antwort zu lang (261 Bytes), abgelehnt", LogColour::Red}},
     "",
     false,
     AnswerFault{AnswerFaultKind::TooLong, 261}},
    // Past the PC/SC connector's buffer (SCARD_E_INSUFFICIENT_BUFFER): only
    // the length comes.
    {"answer past the receive buffer",
     "80 42 03 00 03 D0 01 05 00",
     Bytes(1100, 0x90),
     -1,
     "",
     {0x80, 0x42, 0x03, 0x00, 0x03, 0xD0, 0x01, 0x05, 0x00},
     {{"Card,APDU;80 42 03 00 03 D0 01 05 00", std::nullopt},
      {"Result;   Antwort zu lang (1100 Bytes), abgelehnt", LogColour::Red}},
     "",
     false,
     AnswerFault{AnswerFaultKind::TooLong, 1100}},
    // The longest answer one exchange may hold is the card's.
    {"answer as long as an APDU",
     "00 CA 01 F4 00",
     [] {
         // The refused row above puts MaxApduLength + 1 at 261 bytes, so this answer has 260: 258
         // data bytes of 01, then 90 00 written over the last two.
         Bytes answer(CardConnector::MaxApduLength, 0x01);
         answer[answer.size() - 2] = 0x90;
         answer[answer.size() - 1] = 0x00;
         return answer;
     }(),
     0,
     [] {
         std::string response;
         // Leaves out the two status bytes: 258 times "01" with a blank between, none at the end.
         for (std::size_t i = 0; i + 2 < CardConnector::MaxApduLength; ++i) {
             response += i == 0 ? "01" : " 01";
         }
         return response;
     }(),
     {0x00, 0xCA, 0x01, 0xF4, 0x00},
     {{"Card,APDU;00 CA 01 F4 00", std::nullopt},
      {"Result;   " +
           [] {
               std::string shown;
               // Here a blank follows every byte, since the status word comes after the data on
               // the log line.
               for (std::size_t i = 0; i + 2 < CardConnector::MaxApduLength; ++i) {
                   shown += "01 ";
               }
               return shown + "90 00";
           }(),
       LogColour::Black}},
     "90 00"},
};

TEST_F(CardChannelTest, CardCommandFollowsTheStatusWordRule) {
    for (const ChannelCase& c : channelCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        // An empty answer in the table means no connection, so the command must not turn up in
        // sent.
        if (c.answer.empty()) {
            connector.DisconnectCard();
        } else {
            // Connects again on every answered row, because the pulled row leaves the card
            // disconnected for the next. Assigning the queue, rather than adding to it, drops any
            // answer not yet used.
            connector.ConnectCard();
            connector.cards[0].answers = {c.answer};
        }
        // Starts as null, so the check below proves that a failed command sets it too, to an empty
        // text.
        const char* response = nullptr;
        // The counter runs on over all rows, so only its growth during this command is compared.
        const std::uint64_t unansweredBefore = access.UnansweredCommands();
        EXPECT_EQ(access.CardCommand(c.command.c_str(), &response), c.result);
        EXPECT_EQ(access.UnansweredCommands() - unansweredBefore, c.unanswered ? 1u : 0u);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(std::string(response), c.response);
        EXPECT_EQ(lines.Lines(), c.log);
        EXPECT_EQ(access.LastStatusWord(), c.statusWord);
        EXPECT_EQ(access.LastAnswerFault(), c.fault);
        EXPECT_EQ(connector.sent,
                  c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent});
    }
}

TEST_F(CardChannelTest, ExchangeApduCopiesTheAnswer) {
    for (const ChannelCase& c : channelCases) {
        SCOPED_TRACE(c.name);
        if (c.answer.empty()) {
            connector.DisconnectCard();
        } else {
            connector.ConnectCard();
            connector.cards[0].answers = {c.answer};
        }
        // Old text in the string shows that a failed exchange clears it: the 6A 82 row must end
        // with "" and not "left over".
        std::string response = "left over";
        EXPECT_EQ(access.ExchangeApdu(c.command, response), c.result == 0);
        EXPECT_EQ(response, c.response);
    }
}

TEST_F(CardChannelTest, ResponseBufferHoldsTheLastSuccessfulAnswer) {
    connector.cards[0].answers = {{0x12, 0x34, 0x90, 0x00}, {0x6A, 0x82}};
    const char* first = nullptr;
    ASSERT_EQ(access.CardCommand("00 CA 01 F1 00", &first), 0);
    // Compares addresses, not text: the pointer leads into the module's own buffer, so callers
    // must copy the text if they need it after a later command.
    EXPECT_EQ(first, access.ResponseBuffer().c_str());
    EXPECT_STREQ(first, "12 34");
    const char* second = nullptr;
    ASSERT_EQ(access.CardCommand("00 CA 01 F1 00", &second), -1);
    EXPECT_STREQ(second, "");
    // The refused command handed out an empty text without touching the buffer, which still holds
    // 12 34 from the first answer.
    EXPECT_EQ(access.ResponseBuffer(), "12 34");
}

TEST_F(CardChannelTest, TransmitLoggedKeepsTheStatusWordAndColoursTheResult) {
    connector.cards[0].answers = {{0x6A, 0x82}};
    // Unlike CardCommand, the return value includes the status word, and the colour given is that
    // of the result line.
    EXPECT_EQ(access.TransmitLogged("00 A4", LogColour::Red), "6A 82");
    EXPECT_EQ(lines.Lines().back(), (LogLine{"Result;   6A 82", LogColour::Red}));
}

TEST_F(CardChannelTest, TransmitCheckedStripsTheStatusWordEvenOnFailure) {
    // Three bytes, 01 6A 82: the last two decide the failure, and the 01 before them is still
    // handed over.
    connector.cards[0].answers = {{0x01, 0x6A, 0x82}};
    std::string response;
    EXPECT_FALSE(access.TransmitChecked("00 CA 01 F1 00", response));
    EXPECT_EQ(response, "01");
}

TEST_F(CardChannelTest, CStyleEntriesActOnTheInstalledModule) {
    InstallCardAccess(&access);
    connector.cards[0].answers = {{0x42, 0x90, 0x00}};
    const char* response = nullptr;
    EXPECT_EQ(CardCommand("00 CA 01 F4 00", &response), 0);
    EXPECT_STREQ(response, "42");
    EXPECT_EQ(access.LastStatusWord(), "90 00");

    // The two arguments work apart: 0 first shows the window and 1 second stops the logging; the
    // next call reverses both.
    EXPECT_EQ(ShowMonitor(0, 1), 0);
    EXPECT_TRUE(lines.WindowVisible());
    EXPECT_FALSE(monitor.Log().Logging());
    EXPECT_EQ(ShowMonitor(1, 0), 0);
    EXPECT_FALSE(lines.WindowVisible());
    EXPECT_TRUE(monitor.Log().Logging());

    lines.Clear();
    // The window is hidden by now, yet the line is still recorded.
    EXPECT_EQ(MonitorLog("Status", LogColour::Blue), 0);
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{"Status", LogColour::Blue}}));

    MessageRecorder window;
    EXPECT_EQ(SetNotifyWindow(&window), 0);
    EXPECT_EQ(access.NotifyWindow(), &window);
    // Both pointers are taken back before what they point to goes: window ends with this test and
    // access with the fixture. The checks above are EXPECTs, so a failed one still gets here.
    SetNotifyWindow(nullptr);
    InstallCardAccess(nullptr);
}

TEST(CardFuncWithoutModule, CommandsFailAndLinesAreDropped) {
    // Uninstalls explicitly, so the result does not depend on which tests ran before. The command
    // fails with an empty text rather than a null pointer, while a log line is dropped and still
    // returns 0.
    InstallCardAccess(nullptr);
    const char* response = nullptr;
    EXPECT_EQ(CardCommand("00 CA 01 F1 00", &response), -1);
    EXPECT_STREQ(response, "");
    EXPECT_EQ(MonitorLog("nowhere", 0), 0);
}

} // namespace
