// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one connector double of the tests, fuzzers and benchmarks: readers by
// name, a card (or none) in each, and what a card answers, scripted as a
// queue, a function of the command or a command-to-answer table. The test
// pulls and inserts cards; the handlers the code under test registered fire
// as the watch would fire them. It records every command that reaches a
// connected card.

#include "Replay.h"
#include "card/CardConnector.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct DoubleCard {
    Bytes atr{0x3B, 0x80, 0x80, 0x01, 0x01};
    int protocol = 2; // as AttrProtocol tells it: 1 T=0, 2 T=1
    // A card pulled while the watch has not told yet: it takes commands but
    // answers none.
    bool present = true;
    // Tried in this order: the queue, answer, byCommand, fallback. An empty
    // answer is no answer at all, as a transport error gives it.
    std::deque<Bytes> answers;
    std::function<Bytes(const Bytes& command)> answer;
    std::map<std::string, std::string> byCommand; // command text -> answer text
    Bytes fallback{0x90, 0x00};

    Bytes Respond(const Bytes& command);
};

// A card that answers each command text from byCommand and anything else
// with 6A 82, as a QOR card refuses a file it does not hold.
DoubleCard TableCard(std::map<std::string, std::string> byCommand = {});
// A card that answers from its queue, and with nothing once it runs out, as
// a card gone after its last scripted answer.
DoubleCard QueuedCard(std::deque<Bytes> answers = {});
// The queued card of a replay input: its chunks are the answers.
DoubleCard ReplayedCard(const std::vector<std::uint8_t>& replay);

class ConnectorDouble : public CardConnector {
public:
    // Every command a card answered, and the answer.
    struct Exchange {
        Bytes command;
        Bytes answer;
    };

    std::vector<std::string> readers;
    std::map<int, DoubleCard> cards; // by reader index
    // Readers that cannot be opened, and readers whose card another program
    // holds alone: ConnectCard fails for both.
    std::set<int> unopenable;
    std::set<int> inUse;
    // Counts the card events of each reader (PullCard, InsertCard), as the
    // watch names an insertion.
    std::map<int, std::uint64_t> cardEvents;
    // Runs inside every exchange with a connected card, before it answers,
    // as a card event would.
    std::function<void(const Bytes& command)> beforeAnswer;

    std::vector<Bytes> sent;
    std::vector<Exchange> exchanges;
    // Every index SetUseReaderNum got; shared, so that a test still reads it
    // when the code under test has destroyed the connector.
    std::shared_ptr<std::vector<int>> used = std::make_shared<std::vector<int>>();
    // How often StartWatch was called.
    int watchStarts = 0;
    std::string serviceFailure; // what ServiceFailure says
    // The handlers the code under test registered.
    CardEvent onInserted;
    CardEvent onRemoved;

    // Makes this one reader named reader with card in it, listed, selected,
    // watched and connected, as a scan leaves a card; that card.
    DoubleCard& ScannedCard(DoubleCard card = {}, std::string reader = "Virtual PCD 00 00");

    const std::vector<std::string>& ReaderList() const override { return list_; }
    int NumReaders() const override { return static_cast<int>(list_.size()); }
    int UseReaderNum() const override { return useReader_; }
    void SetUseReaderNum(int index) override;
    const Bytes& AttrCardATR() const override;
    int AttrProtocol() const override;
    std::string ServiceFailure() const override { return serviceFailure; }
    void SetOnCardInserted(CardEvent handler) override { onInserted = std::move(handler); }
    void SetOnCardRemoved(CardEvent handler) override { onRemoved = std::move(handler); }
    bool ListReaders() override;
    bool StartWatch() override;
    void StopWatch() override { EndWatch(); }
    bool ConnectCard() override;
    bool CardInUse() const override { return cardInUse_; }
    std::string EventReader() const override { return eventReader_; }
    // A card is present where cards holds one that is present; held where
    // inUse names its reader too.
    std::vector<WatchedReader> WatchedReaders() const override;
    void DisconnectCard() override { connected_ = false; }
    Bytes TransmitBytes(const Bytes& command) override;
    std::size_t OversizedAnswerLength() const override { return oversizedAnswerLength_; }

    bool Watching() const { return watching_; }
    bool Connected() const { return connected_; }
    // The card of the selected reader.
    DoubleCard& Card() { return cards.at(useReader_); }
    // The commands sent, as APDU text.
    std::vector<std::string> SentTexts() const;

    // Pulls the card of the selected reader, or puts card into it (or into
    // the given reader), and tells the handler as the watch would.
    void PullCard();
    void InsertCard(DoubleCard card);
    void InsertCard(DoubleCard card, int reader);

private:
    void EndWatch();

    std::vector<std::string> list_;
    int useReader_ = -1;
    bool watching_ = false;
    bool connected_ = false;
    bool cardInUse_ = false;
    std::string eventReader_;
    std::size_t oversizedAnswerLength_ = 0;
    Bytes none_;
};
