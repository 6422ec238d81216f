// SPDX-License-Identifier: GPL-3.0-or-later
// The card channel answering a T=0 card's 61 xx (GET RESPONSE) and 6C xx
// (the command again with Le = xx) itself, so that its callers get one
// answer as from a T=1 card.

#include "Fixture.h"
#include "card/LogColour.h"
#include "card/T0Procedure.h"
#include "util/HexText.h"

namespace {

// Counts up from first and wraps after FF: Run(256, 0) is 00 to FF, Run(32, 0x40) is 40 to 5F.
// Distinct neighbours make a lost, doubled or swapped byte show in the comparison.
Bytes Run(std::size_t count, std::uint8_t first) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

// Takes data by value, so the status word is appended to a copy of the caller's bytes.
Bytes Joined(Bytes data, const Bytes& statusWord) {
    data.insert(data.end(), statusWord.begin(), statusWord.end());
    return data;
}

// Writes bytes in the hex text form in which CardCommand hands back its response, so the two
// compare as strings.
std::string Text(const Bytes& bytes) {
    return BytesToHexText(std::string(bytes.begin(), bytes.end()));
}

// A card that answers every command with answer, for ever.
DoubleCard Always(Bytes answer) {
    DoubleCard card = QueuedCard();
    // Replaces the queue's answering by a function that ignores the command. The answer is
    // captured by value, as the card outlives this call.
    card.answer = [answer](const Bytes&) { return answer; };
    return card;
}

// 256 bytes, one per GET RESPONSE round: the longest answer at its slowest.
DoubleCard OneByteARound() {
    // The first answer holds no data, the next 255 bring 00 to FE with one more byte announced
    // each time, and the last brings FF with 90 00. That makes 257 answers: one to the command and
    // 256 to GET RESPONSE.
    std::deque<Bytes> answers{{0x61, 0x01}};
    for (int i = 0; i < 255; ++i) {
        answers.push_back({static_cast<std::uint8_t>(i), 0x61, 0x01});
    }
    answers.push_back({0xFF, 0x90, 0x00});
    return QueuedCard(answers);
}

// One command as a caller gives it, the card's scripted answers, and what the caller and the card
// each get to see. A case with result -1 expects an empty response, even if some data had arrived.
struct T0Case {
    const char* name;
    std::string command;
    DoubleCard card;
    std::int32_t result;
    std::string response;
    // Every command sent; the first as given, then the channel's own.
    std::vector<std::string> sent;
    // The last status word received, or empty when the exchange ended with no answer or with a
    // refused one.
    std::string statusWord;
    bool unanswered; // the card stopped answering on the way
    // An answer refused unread on the way: too long, or a lone byte.
    std::optional<AnswerFault> fault = std::nullopt;
};

// The expected commands show the two rules: 61 xx leads to 00 C0 00 00 xx, repeated while 61 comes
// back, and 6C xx sends the command once more with xx as its Le.
std::vector<T0Case> T0Cases() {
    const std::string getStatus = "00 CA 01 F1 00";
    // Ends with its eight data bytes and so has no Le: 6C 00 must append a byte here, not
    // overwrite the final 52.
    const std::string selectQor = "00 A4 04 00 08 D2 76 00 01 48 51 4F 52";
    // Lc = 03 covers D0 01 05, so the final 00 is the Le, and 6C 20 turns just that byte into 20.
    const std::string report = "80 42 03 00 03 D0 01 05 00";
    // A card that always answers 61 10 is asked MaxGetResponseRounds times and then given up, with
    // 61 10 left as the status word.
    std::vector<std::string> endless{getStatus};
    endless.insert(endless.end(), t0::MaxGetResponseRounds, "00 C0 00 00 10");
    // This chain has to reach its end, so MaxGetResponseRounds may not be set below 256: one byte
    // a round is the slowest way to deliver 256 bytes.
    std::vector<std::string> oneByteRounds{getStatus};
    oneByteRounds.insert(oneByteRounds.end(), 256, "00 C0 00 00 01");
    return {
        {"61 chain of three rounds",
         getStatus,
         QueuedCard({{0x61, 0x02},
                     {0x01, 0x02, 0x61, 0x02},
                     {0x03, 0x04, 0x61, 0x01},
                     {0x05, 0x90, 0x00}}),
         0,
         "01 02 03 04 05",
         {getStatus, "00 C0 00 00 02", "00 C0 00 00 02", "00 C0 00 00 01"},
         "90 00",
         false},
        {"61 00 asks for 256 bytes",
         "00 B0 00 00 00",
         QueuedCard({{0x61, 0x00}, Joined(Run(256, 0), {0x90, 0x00})}),
         0,
         Text(Run(256, 0)),
         {"00 B0 00 00 00", "00 C0 00 00 00"},
         "90 00",
         false},
        {"data that comes with 61 is kept",
         getStatus,
         QueuedCard({{0x11, 0x22, 0x61, 0x01}, {0x33, 0x90, 0x00}}),
         0,
         "11 22 33",
         {getStatus, "00 C0 00 00 01"},
         "90 00",
         false},
        {"the chain's last status word is the command's",
         getStatus,
         QueuedCard({{0x61, 0x01}, {0x33, 0x62, 0x82}}),
         -1,
         "",
         {getStatus, "00 C0 00 00 01"},
         "62 82",
         false},
        {"6C replaces Le",
         getStatus,
         QueuedCard({{0x6C, 0x03}, {0x01, 0x02, 0x03, 0x90, 0x00}}),
         0,
         "01 02 03",
         {getStatus, "00 CA 01 F1 03"},
         "90 00",
         false},
        {"6C replaces the Le after data, then a 61 chain",
         report,
         QueuedCard({{0x6C, 0x20}, {0x61, 0x20}, Joined(Run(32, 0x40), {0x90, 0x00})}),
         0,
         Text(Run(32, 0x40)),
         {report, "80 42 03 00 03 D0 01 05 20", "00 C0 00 00 20"},
         "90 00",
         false},
        {"6C appends Le to a command without one",
         selectQor,
         QueuedCard({{0x6C, 0x00}, {0x90, 0x00}}),
         0,
         "",
         {selectQor, selectQor + " 00"},
         "90 00",
         false},
        {"6C appends Le to a command of four bytes",
         "80 CA 9F 7F",
         QueuedCard({{0x6C, 0x2D}, {0x6A, 0x88}}),
         -1,
         "",
         {"80 CA 9F 7F", "80 CA 9F 7F 2D"},
         "6A 88",
         false},
        {"6C twice: sent again once only",
         getStatus,
         Always({0x6C, 0x05}),
         -1,
         "",
         {getStatus, "00 CA 01 F1 05"},
         "6C 05",
         false},
        {"256 rounds of one byte reach the end", getStatus, OneByteARound(), 0, Text(Run(256, 0)),
         oneByteRounds, "90 00", false},
        {"61 for ever stops after the last round", getStatus, Always({0x61, 0x10}), -1, "", endless,
         "61 10", false},
        {"GET RESPONSE unanswered",
         getStatus,
         QueuedCard({{0x01, 0x02, 0x61, 0x04}}),
         -1,
         "",
         {getStatus, "00 C0 00 00 04"},
         "",
         true},
        {"command sent again unanswered",
         getStatus,
         QueuedCard({{0x6C, 0x04}}),
         -1,
         "",
         {getStatus, "00 CA 01 F1 04"},
         "",
         true},
        // Refused whole, as such an answer to the command itself is.
        {"GET RESPONSE answered longer than an APDU",
         getStatus,
         QueuedCard({{0x01, 0x61, 0x10}, Bytes(CardConnector::MaxApduLength + 1, 0x61)}),
         -1,
         "",
         {getStatus, "00 C0 00 00 10"},
         "",
         false,
         AnswerFault{AnswerFaultKind::TooLong, CardConnector::MaxApduLength + 1}},
        // Its data must not lend the lone byte a status word: 90 then 00.
        {"one byte after a 61",
         getStatus,
         QueuedCard({{0x01, 0x90, 0x61, 0x01}, {0x00}}),
         -1,
         "",
         {getStatus, "00 C0 00 00 01"},
         "",
         false,
         AnswerFault{AnswerFaultKind::NoStatusWord, 1}},
    };
}

class T0ChannelTest : public CardAccessTest {};

TEST_F(T0ChannelTest, FetchesWhatTheCardWithholds) {
    // The loop variable is not const, so that the card can be moved out of its case; each case is
    // used once.
    for (T0Case& c : T0Cases()) {
        SCOPED_TRACE(c.name);
        connector.ScannedCard(std::move(c.card));
        // Cleared after the card is handed over, so that only what CardCommand sends is compared
        // with the case.
        connector.sent.clear();
        lines.Clear();
        // The counter runs on over all cases, so only its growth during this command counts: one
        // if the card fell silent, otherwise none.
        const std::uint64_t unansweredBefore = access.UnansweredCommands();
        const char* response = nullptr;
        EXPECT_EQ(access.CardCommand(c.command.c_str(), &response), c.result);
        // Even a failed command must hand back a string. Building a std::string from a null
        // pointer is undefined, so the test stops here if it gets one.
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(std::string(response), c.response);
        EXPECT_EQ(connector.SentTexts(), c.sent);
        EXPECT_EQ(access.LastStatusWord(), c.statusWord);
        EXPECT_EQ(access.UnansweredCommands() - unansweredBefore, c.unanswered ? 1u : 0u);
        EXPECT_EQ(access.LastAnswerFault(), c.fault);
        // Each command sent has its line, each answer its result line, and a
        // lone byte the line refusing it.
        const bool loneByte = c.fault && c.fault->kind == AnswerFaultKind::NoStatusWord;
        // With two commands sent, a full exchange gives 4 lines, an unanswered GET RESPONSE 3 and
        // a lone byte 5. An answer that is too long adds no line beyond its result line, so it
        // stays at 4.
        EXPECT_EQ(lines.Lines().size(),
                  2 * c.sent.size() - (c.unanswered ? 1 : 0) + (loneByte ? 1 : 0));
    }
}

// The caller's command is logged as typed, here in lower case. The channel's own are written
// afresh in upper case and marked "(auto)": first Le 00 becomes 02, then GET RESPONSE fetches the
// two bytes. The response leaves out the status word that the result line shows.
TEST_F(T0ChannelTest, MonitorMarksTheCommandsTheChannelSentItself) {
    connector.ScannedCard(QueuedCard({{0x6C, 0x02}, {0x61, 0x02}, {0x01, 0x02, 0x90, 0x00}}));
    lines.Clear();
    std::string response;
    EXPECT_TRUE(access.ExchangeApdu("00 ca 01 f3 00", response));
    EXPECT_EQ(response, "01 02");
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{
                                 {"Card,APDU;00 ca 01 f3 00", std::nullopt},
                                 {"Result;   6C 02", LogColour::Black},
                                 {"Card,APDU;00 CA 01 F3 02 (auto)", std::nullopt},
                                 {"Result;   61 02", LogColour::Black},
                                 {"Card,APDU;00 C0 00 00 02 (auto)", std::nullopt},
                                 {"Result;   01 02 90 00", LogColour::Black},
                             }));
}

TEST_F(T0ChannelTest, UnansweredGetResponseLogsNoResult) {
    // The queue holds a single answer, so the GET RESPONSE that 61 04 calls for finds the card
    // silent.
    connector.ScannedCard(QueuedCard({{0x61, 0x04}}));
    lines.Clear();
    // Filled beforehand to show that a failed exchange empties the caller's string and leaves no
    // old text in it.
    std::string response = "left over";
    EXPECT_FALSE(access.ExchangeApdu("00 CA 01 F1 00", response));
    EXPECT_EQ(response, "");
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{
                                 {"Card,APDU;00 CA 01 F1 00", std::nullopt},
                                 {"Result;   61 04", LogColour::Black},
                                 {"Card,APDU;00 C0 00 00 04 (auto)", std::nullopt},
                             }));
}

} // namespace
