#pragma once
// A connector double for the dump's runs: named readers, each with or without
// a card; a card answers each command text from its map and anything else
// with 6A 82. It records the readers it was asked to use.

#include "card/CardConnector.h"
#include "util/HexText.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct DoubleCard {
    std::map<std::string, std::string> answers; // command text -> answer text
};

class ReaderDouble : public CardConnector {
public:
    std::vector<std::string> readers;
    std::map<std::string, DoubleCard> cards; // by reader name
    std::vector<int>* used = nullptr;        // every index SetUseReaderNum got
    std::string serviceFailure;              // what ServiceFailure says

    const std::vector<std::string>& ReaderList() const override { return list_; }
    int NumReaders() const override { return static_cast<int>(list_.size()); }
    int UseReaderNum() const override { return useReader_; }
    void SetUseReaderNum(int index) override {
        connected_ = false;
        useReader_ = index;
        if (used != nullptr) {
            used->push_back(index);
        }
    }
    const Bytes& AttrCardATR() const override { return connected_ ? atr_ : none_; }
    int AttrProtocol() const override { return connected_ ? 2 : 0; }
    void SetOnCardInserted(CardEvent) override {}
    void SetOnCardRemoved(CardEvent) override {}
    bool ListReaders() override {
        list_ = readers;
        return !list_.empty();
    }
    std::string ServiceFailure() const override { return serviceFailure; }
    bool StartWatch() override { return useReader_ >= 0 && useReader_ < NumReaders(); }
    void StopWatch() override { connected_ = false; }
    bool ConnectCard() override {
        connected_ = Card() != nullptr;
        return connected_;
    }
    void DisconnectCard() override { connected_ = false; }
    Bytes TransmitBytes(const Bytes& command) override {
        const DoubleCard* card = connected_ ? Card() : nullptr;
        if (card == nullptr) {
            return {};
        }
        const std::string text = BytesToHexText(std::string(command.begin(), command.end()));
        const auto found = card->answers.find(text);
        const std::string answer =
            HexTextToBytes(found != card->answers.end() ? found->second : "6A 82");
        return Bytes(answer.begin(), answer.end());
    }

private:
    const DoubleCard* Card() const {
        if (useReader_ < 0 || useReader_ >= NumReaders()) {
            return nullptr;
        }
        const auto found = cards.find(list_[static_cast<std::size_t>(useReader_)]);
        return found != cards.end() ? &found->second : nullptr;
    }

    std::vector<std::string> list_;
    int useReader_ = -1;
    bool connected_ = false;
    Bytes atr_{0x3B, 0x80, 0x80, 0x01, 0x01};
    Bytes none_;
};
