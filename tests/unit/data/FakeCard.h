#pragma once
// A connector double holding one QOR card: it answers each command text with
// its scripted answer (data and status word as APDU text), anything else
// with 6A 82, and nothing at all once the card is pulled. Every command is
// recorded; beforeAnswer runs inside the exchange, as a card event would.

#include "card/CardConnector.h"
#include "util/HexText.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeCard : public CardConnector {
public:
    std::map<std::string, std::string> answers; // command text -> answer text
    std::vector<std::string> sent;
    std::function<void(const std::string& command)> beforeAnswer;
    bool present = true;

    const std::vector<std::string>& ReaderList() const override { return readers_; }
    int NumReaders() const override { return 1; }
    int UseReaderNum() const override { return 0; }
    void SetUseReaderNum(int) override {}
    const Bytes& AttrCardATR() const override { return atr_; }
    int AttrProtocol() const override { return present ? 2 : 0; }
    void SetOnCardInserted(CardEvent) override {}
    void SetOnCardRemoved(CardEvent) override {}
    bool ListReaders() override { return true; }
    bool StartWatch() override { return true; }
    void StopWatch() override {}
    bool ConnectCard() override { return present; }
    void DisconnectCard() override {}

    Bytes TransmitBytes(const Bytes& command) override {
        const std::string text = BytesToHexText(std::string(command.begin(), command.end()));
        sent.push_back(text);
        if (beforeAnswer) {
            beforeAnswer(text);
        }
        if (!present) {
            return {};
        }
        const auto found = answers.find(text);
        const std::string answer = HexTextToBytes(found != answers.end() ? found->second : "6A 82");
        return Bytes(answer.begin(), answer.end());
    }

private:
    std::vector<std::string> readers_{"Virtual PCD 00 00"};
    Bytes atr_{0x3B, 0x80, 0x80, 0x01, 0x01};
};
