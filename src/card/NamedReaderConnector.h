// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A connector that shows the reader scan one named reader alone: its list
// holds that reader when the system lists it, and nothing otherwise. Every
// operation goes to the real connector underneath.

#include "card/CardConnector.h"

#include <memory>
#include <string>

class NamedReaderConnector : public CardConnector {
public:
    NamedReaderConnector(std::unique_ptr<CardConnector> inner, std::string readerName);

    const std::vector<std::string>& ReaderList() const override { return readers_; }
    int NumReaders() const override { return static_cast<int>(readers_.size()); }
    int UseReaderNum() const override;
    void SetUseReaderNum(int index) override;
    const Bytes& AttrCardATR() const override { return inner_->AttrCardATR(); }
    int AttrProtocol() const override { return inner_->AttrProtocol(); }

    void SetOnCardInserted(CardEvent handler) override;
    void SetOnCardRemoved(CardEvent handler) override;

    bool ListReaders() override;
    std::string ServiceFailure() const override { return inner_->ServiceFailure(); }
    bool StartWatch() override { return inner_->StartWatch(); }
    void StopWatch() override { inner_->StopWatch(); }
    bool ConnectCard() override { return inner_->ConnectCard(); }
    bool CardInUse() const override { return inner_->CardInUse(); }
    std::string EventReader() const override { return inner_->EventReader(); }
    std::vector<std::string> CurrentReaders() const override { return readers_; }
    void DisconnectCard() override { inner_->DisconnectCard(); }
    Bytes TransmitBytes(const Bytes& command) override { return inner_->TransmitBytes(command); }
    std::size_t OversizedAnswerLength() const override { return inner_->OversizedAnswerLength(); }

private:
    CardEvent FromThis(CardEvent handler);

    std::unique_ptr<CardConnector> inner_;
    std::string readerName_;
    std::vector<std::string> readers_;
    int innerIndex_ = -1; // the named reader's index in the real list
};
