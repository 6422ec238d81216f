#pragma once
// A connector for the window tests: a fixed list of readers, and a QOR card
// in the readers listed in cards, answering 90 00 to everything unless the
// test gives its own answers.

#include "card/CardConnector.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class ConnectorDouble : public CardConnector {
public:
    std::vector<std::string> readers;
    std::set<int> cards;
    // The connected card's answer to each command, status word included.
    std::function<Bytes(const Bytes& command)> answer;

    const std::vector<std::string>& ReaderList() const override { return list_; }
    int NumReaders() const override { return static_cast<int>(list_.size()); }
    int UseReaderNum() const override { return use_; }
    void SetUseReaderNum(int index) override { use_ = index; }
    const Bytes& AttrCardATR() const override { return connected_ ? atr_ : none_; }
    int AttrProtocol() const override { return connected_ ? 2 : 0; }
    void SetOnCardInserted(CardEvent handler) override { inserted_ = std::move(handler); }
    void SetOnCardRemoved(CardEvent handler) override { removed_ = std::move(handler); }
    bool ListReaders() override {
        list_ = readers;
        return !list_.empty();
    }
    bool StartWatch() override { return use_ >= 0 && use_ < NumReaders(); }
    void StopWatch() override {}
    bool ConnectCard() override {
        connected_ = cards.contains(use_);
        return connected_;
    }
    void DisconnectCard() override { connected_ = false; }
    Bytes TransmitBytes(const Bytes& command) override {
        if (!connected_) {
            return {};
        }
        return answer ? answer(command) : Bytes{0x90, 0x00};
    }

private:
    std::vector<std::string> list_;
    int use_ = -1;
    bool connected_ = false;
    Bytes atr_{0x3B, 0x80, 0x80, 0x01, 0x01};
    Bytes none_;
    CardEvent inserted_;
    CardEvent removed_;
};
