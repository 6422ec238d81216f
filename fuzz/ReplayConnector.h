#pragma once
// A connector with one reader and a card in it that answers each command with
// the next scripted answer, and with nothing (the card gone) once they run
// out; or a card that is a function of the command. Like the PC/SC connector
// it hands out nothing for a command or answer longer than MaxApduLength or
// an answer without a status word.

#include "Replay.h"
#include "card/CardConnector.h"

#include <functional>
#include <string>
#include <vector>

class ReplayConnector : public CardConnector {
public:
    using Card = std::function<Bytes(const Bytes& command)>;

    explicit ReplayConnector(std::vector<Chunk> answers);
    explicit ReplayConnector(Card card);

    // Every command sent and what the card answered to it, in order.
    struct Exchange {
        Bytes command;
        Bytes answer;
    };
    const std::vector<Exchange>& Exchanges() const { return exchanges_; }
    void ForgetExchanges() { exchanges_.clear(); }

    const std::vector<std::string>& ReaderList() const override { return readers_; }
    int NumReaders() const override { return 1; }
    int UseReaderNum() const override { return 0; }
    void SetUseReaderNum(int) override {}
    const Bytes& AttrCardATR() const override { return atr_; }
    int AttrProtocol() const override { return 2; }
    void SetOnCardInserted(CardEvent) override {}
    void SetOnCardRemoved(CardEvent) override {}
    bool ListReaders() override { return true; }
    bool StartWatch() override { return true; }
    void StopWatch() override {}
    bool ConnectCard() override { return true; }
    void DisconnectCard() override {}
    Bytes TransmitBytes(const Bytes& command) override;

private:
    Card card_;
    std::vector<Exchange> exchanges_;
    std::vector<std::string> readers_{"Replay"};
    Bytes atr_{0x3B, 0x80, 0x80, 0x01, 0x01};
};
