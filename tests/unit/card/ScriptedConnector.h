/*
 * Keeps the whole reader and card state in plain members that a test fills in and inspects.
 * ListReaders takes over the scripted readers, SetUseReaderNum selects one by index and
 * ConnectCard opens its card, after which TransmitBytes answers. Listing, selecting and starting
 * or stopping the watch each drop the connection, so ConnectCard has to come after them. PullCard
 * and InsertCard change the selected reader's card and run the registered handler before they
 * return.
 */
#pragma once
// A connector double with scripted readers and cards: each card answers its
// queued responses in order, then its fallback. It records what is sent.

#include "card/CardConnector.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ScriptedCard {
    Bytes atr{0x3B, 0x80, 0x80, 0x01, 0x01};
    std::deque<Bytes> answers;
    Bytes fallback{0x90, 0x00};
};

class ScriptedConnector : public CardConnector {
public:
    std::vector<std::string> readers;
    std::map<int, ScriptedCard> cards; // by reader index
    std::set<int> unwatchable;
    std::vector<Bytes> sent;
    std::vector<int> watched; // every reader StartWatch was called for

    const std::vector<std::string>& ReaderList() const override { return list_; }
    int NumReaders() const override { return static_cast<int>(list_.size()); }
    int UseReaderNum() const override { return useReader_; }
    void SetUseReaderNum(int index) override {
        EndWatch();
        useReader_ = index;
    }
    const Bytes& AttrCardATR() const override {
        // A connection implies an entry in cards for the selected reader; at() throws if a test
        // erases that entry itself while connected. Unconnected, none_ supplies an object that the
        // returned reference can refer to.
        return connected_ ? cards.at(useReader_).atr : none_;
    }
    int AttrProtocol() const override { return connected_ ? 2 : 0; }

    void SetOnCardInserted(CardEvent handler) override { onInserted = std::move(handler); }
    void SetOnCardRemoved(CardEvent handler) override { onRemoved = std::move(handler); }

    bool ListReaders() override {
        EndWatch();
        // Changes a test makes to readers stay invisible to ReaderList and NumReaders until this
        // copy is made.
        list_ = readers;
        return !list_.empty();
    }
    bool StartWatch() override {
        EndWatch();
        if (useReader_ < 0 || unwatchable.contains(useReader_)) {
            return false;
        }
        watching_ = true;
        // A refused start has returned before this, so it leaves no entry, and the earlier watch
        // has ended all the same.
        watched.push_back(useReader_);
        return true;
    }
    void StopWatch() override { EndWatch(); }
    bool ConnectCard() override {
        connected_ = cards.contains(useReader_);
        return connected_;
    }
    void DisconnectCard() override { connected_ = false; }
    Bytes TransmitBytes(const Bytes& command) override {
        // A command refused here is not recorded in sent, so sent holds just what reached a card.
        if (!connected_ || command.size() > MaxApduLength) {
            return {};
        }
        sent.push_back(command);
        ScriptedCard& card = cards.at(useReader_);
        if (card.answers.empty()) {
            return card.fallback;
        }
        Bytes answer = card.answers.front();
        card.answers.pop_front();
        return answer;
    }

    bool Watching() const { return watching_; }
    bool Connected() const { return connected_; }
    // Pulls the card of the selected reader, as the watch would report it.
    void PullCard() {
        // The card and the connection are gone before the handler runs, so a handler that tries to
        // reconnect finds no card.
        cards.erase(useReader_);
        connected_ = false;
        if (onRemoved) {
            onRemoved(this);
        }
    }
    void InsertCard(ScriptedCard card) {
        // Replaces a card already there, with its remaining answers, and does not connect: that is
        // left to the handler or the test.
        cards[useReader_] = std::move(card);
        if (onInserted) {
            onInserted(this);
        }
    }

    CardEvent onInserted;
    CardEvent onRemoved;

private:
    void EndWatch() {
        watching_ = false;
        connected_ = false;
    }

    std::vector<std::string> list_;
    int useReader_ = -1;
    bool watching_ = false;
    bool connected_ = false;
    Bytes none_;
};
