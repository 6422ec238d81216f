// SPDX-License-Identifier: GPL-3.0-or-later
// The connector double: what its cards answer, what it records, and the
// events it fires, as the tests built on it rely on.

#include "ConnectorDouble.h"

#include <gtest/gtest.h>

namespace {

// Sends two fixed commands through a connector double and checks what comes back, what the double
// notes down and which handlers it calls. A test first sets up readers and cards, by ScannedCard
// or by filling the fields directly, and a connection must stand before a command is answered.
// Commands that were taken land in one list and answered exchanges in another, so the tests can
// tell a refused command from an unanswered one. The commands differ in length, six bytes and
// five, which lets an answer show which of them it belongs to.
const Bytes Select{0x00, 0xA4, 0x04, 0x00, 0x01, 0x42};
const Bytes Status{0x00, 0xCA, 0x01, 0xF1, 0x00};

struct AnswerCase {
    const char* name;
    DoubleCard card;
    // An empty entry means that the card gave no answer at all.
    std::vector<Bytes> answers; // to Select, Status, Select
};

// The first answer byte is the command's length: Select gives 06 90 00, Status 05 90 00.
DoubleCard AnsweringWithCommandLength() {
    DoubleCard card;
    card.answer = [](const Bytes& command) {
        return Bytes{static_cast<std::uint8_t>(command.size()), 0x90, 0x00};
    };
    return card;
}

// Holds one queued answer and a function. The first Select uses up 6A 82, and from Status on the
// function answers, starting with 05 90 00.
DoubleCard QueueBeforeFunction() {
    DoubleCard card = AnsweringWithCommandLength();
    card.answers = {{0x6A, 0x82}};
    return card;
}

// The replayed case's bytes are chunks, each led by a two-byte length, high byte first: 00 02
// leads 90 00, and 00 03 leads 07 6A 82. The third command finds no chunk left.
const AnswerCase answerCases[] = {
    {"DefaultCardAnswers9000", {}, {{0x90, 0x00}, {0x90, 0x00}, {0x90, 0x00}}},
    {"TableCardTheTableElse6A82",
     TableCard({{"00 CA 01 F1 00", "01 02 90 00"}}),
     {{0x6A, 0x82}, {0x01, 0x02, 0x90, 0x00}, {0x6A, 0x82}}},
    {"QueuedCardTheQueueThenNothing",
     QueuedCard({{0x01, 0x90, 0x00}, {0x90}}),
     {{0x01, 0x90, 0x00}, {0x90}, {}}},
    {"ReplayedCardTheChunksThenNothing",
     ReplayedCard({0x00, 0x02, 0x90, 0x00, 0x00, 0x03, 0x07, 0x6A, 0x82}),
     {{0x90, 0x00}, {0x07, 0x6A, 0x82}, {}}},
    {"FunctionOfTheCommand",
     AnsweringWithCommandLength(),
     {{0x06, 0x90, 0x00}, {0x05, 0x90, 0x00}, {0x06, 0x90, 0x00}}},
    {"QueueFirstThenTheFunction",
     QueueBeforeFunction(),
     {{0x6A, 0x82}, {0x05, 0x90, 0x00}, {0x06, 0x90, 0x00}}},
};

class DoubleCardAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(DoubleCardAnswers, InOrder) {
    ConnectorDouble connector;
    connector.ScannedCard(GetParam().card);
    std::vector<Bytes> answers;
    for (const Bytes& command : {Select, Status, Select}) {
        answers.push_back(connector.TransmitBytes(command));
    }
    EXPECT_EQ(answers, GetParam().answers);
    // A command counts as sent even when the card had no answer to it.
    EXPECT_EQ(connector.sent, (std::vector<Bytes>{Select, Status, Select}));
    std::vector<Bytes> answered;
    for (const ConnectorDouble::Exchange& exchange : connector.exchanges) {
        answered.push_back(exchange.answer);
    }
    // Exchanges hold answered commands only, so the empty answers are dropped before comparing.
    // This must follow the comparison with the expected answers, which still includes them. A lone
    // 90 is not empty and stays.
    std::erase(answers, Bytes{});
    EXPECT_EQ(answered, answers);
}

INSTANTIATE_TEST_SUITE_P(Cards, DoubleCardAnswers, testing::ValuesIn(answerCases),
                         [](const auto& info) { return info.param.name; });

// One ScannedCard call does the listing, selecting, watching and connecting, so other tests can
// transmit right after it.
TEST(ConnectorDouble, ScannedCardIsListedSelectedWatchedAndConnected) {
    ConnectorDouble connector;
    connector.ScannedCard({}, "Reader A");
    EXPECT_EQ(connector.ReaderList(), std::vector<std::string>{"Reader A"});
    EXPECT_EQ(connector.UseReaderNum(), 0);
    EXPECT_TRUE(connector.Watching());
    EXPECT_TRUE(connector.Connected());
    EXPECT_EQ(connector.AttrCardATR(), (Bytes{0x3B, 0x80, 0x80, 0x01, 0x01}));
    EXPECT_EQ(connector.AttrProtocol(), 2);
    EXPECT_EQ(*connector.used, std::vector<int>{0});
    EXPECT_EQ(connector.watchStarts, 1);
}

TEST(ConnectorDouble, WithoutReadersNothingIsListedButTheWatchRuns) {
    ConnectorDouble connector;
    EXPECT_FALSE(connector.ListReaders());
    EXPECT_EQ(connector.NumReaders(), 0);
    // With no reader listed the selection is -1, as 0 would name the first reader.
    EXPECT_EQ(connector.UseReaderNum(), -1);
    EXPECT_TRUE(connector.StartWatch());
    EXPECT_FALSE(connector.ConnectCard());
    EXPECT_TRUE(connector.AttrCardATR().empty());
    EXPECT_EQ(connector.AttrProtocol(), 0);
}

TEST(ConnectorDouble, OnlyAReaderWithAFreeCardConnects) {
    ConnectorDouble connector;
    connector.readers = {"Reader A", "Reader B", "Reader C", "Reader D"};
    // Cards are keyed by reader index, so reader 0 is the one without a card. Readers 2 and 3 do
    // hold one, but fail to connect for two different reasons.
    connector.cards = {{1, {}}, {2, {}}, {3, {}}};
    connector.unopenable = {2};
    connector.inUse = {3};
    ASSERT_TRUE(connector.ListReaders());
    EXPECT_TRUE(connector.StartWatch());
    // The reader that connects comes last, right after the one in use. It thus also shows that
    // earlier refusals leave nothing behind and that the in-use flag goes back to false.
    const struct {
        int reader;
        bool connects;
        bool inUse;
    } cases[] = {{0, false, false}, {2, false, false}, {3, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        connector.SetUseReaderNum(c.reader);
        EXPECT_EQ(connector.ConnectCard(), c.connects);
        EXPECT_EQ(connector.CardInUse(), c.inUse);
        EXPECT_EQ(connector.TransmitBytes(Status).empty(), !c.connects);
    }
    // Four commands were tried, but only the one to the connected reader was recorded, while the
    // list of used readers keeps the refused ones too.
    EXPECT_EQ(connector.sent, std::vector<Bytes>{Status});
    EXPECT_EQ(*connector.used, (std::vector<int>{0, 2, 3, 1}));
}

// Tests one byte past the limit in both directions. A refused command is not recorded; an
// oversized answer still uses up its place in the queue, so the next command gets 90 00 and the
// reported length returns to 0.
TEST(ConnectorDouble, NoCommandBeyondAnApduAndNoEmptyOne) {
    ConnectorDouble connector;
    connector.ScannedCard();
    EXPECT_TRUE(connector.TransmitBytes({}).empty());
    EXPECT_TRUE(connector.TransmitBytes(Bytes(CardConnector::MaxApduLength + 1, 0x00)).empty());
    EXPECT_TRUE(connector.sent.empty());
    // As PC/SC does past its buffer: no answer handed out, only its length.
    connector.Card().answers = {Bytes(CardConnector::MaxApduLength + 1, 0x90), {0x90, 0x00}};
    EXPECT_TRUE(connector.TransmitBytes(Status).empty());
    EXPECT_EQ(connector.OversizedAnswerLength(), CardConnector::MaxApduLength + 1);
    EXPECT_EQ(connector.TransmitBytes(Status), (Bytes{0x90, 0x00}));
    EXPECT_EQ(connector.OversizedAnswerLength(), 0u);
}

TEST(ConnectorDouble, CardNotPresentTakesCommandsButAnswersNone) {
    ConnectorDouble connector;
    DoubleCard& card = connector.ScannedCard();
    std::vector<std::string> before;
    // Takes the card away after the command has been accepted but before its answer is made. The
    // command therefore stays among the sent ones although nothing comes back.
    connector.beforeAnswer = [&](const Bytes&) {
        before.push_back("seen");
        card.present = false;
    };
    EXPECT_TRUE(connector.TransmitBytes(Status).empty());
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(connector.SentTexts(), std::vector<std::string>{"00 CA 01 F1 00"});
    connector.DisconnectCard();
    EXPECT_FALSE(connector.ConnectCard());
}

TEST(ConnectorDouble, PullAndInsertFireTheRegisteredHandlers) {
    ConnectorDouble connector;
    connector.ScannedCard();
    std::vector<std::string> events;
    connector.SetOnCardRemoved([&](CardConnector* sender) {
        EXPECT_EQ(sender, &connector);
        events.push_back("removed");
    });
    connector.SetOnCardInserted([&](CardConnector* sender) {
        EXPECT_EQ(sender, &connector);
        events.push_back("inserted");
        // A handler may register another while it runs.
        connector.SetOnCardInserted(nullptr);
    });
    connector.PullCard();
    EXPECT_FALSE(connector.Connected());
    EXPECT_FALSE(connector.ConnectCard());
    connector.InsertCard(TableCard());
    EXPECT_TRUE(connector.ConnectCard());
    // 6A 82 comes from the new card's empty table; the pulled default card would have answered 90
    // 00.
    EXPECT_EQ(connector.TransmitBytes(Status), (Bytes{0x6A, 0x82}));
    EXPECT_EQ(events, (std::vector<std::string>{"removed", "inserted"}));
    // The handler cleared its own registration while running, and the double must not put the old
    // one back afterwards.
    EXPECT_FALSE(connector.onInserted);
}

} // namespace
