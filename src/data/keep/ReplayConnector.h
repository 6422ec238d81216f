// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A connector that answers from a kept read: one reader, the read's, with
// its card in it, answering each command with the read's answer to the same
// command. A report command is matched without its date and time tags,
// which are the moment it was asked, so by what it asks for. Of the
// exchanges with that command, the first after the one answered last serves
// (a read replays in its own order), else the first of all (a month node
// selected again gets the same report). A command the read holds no answer
// to gets none, as a card that went would give, and is kept to be named.

#include "card/CardConnector.h"
#include "data/keep/SavedRead.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A report command without its date and time tags; any other command as it is.
Bytes ReplayMatchForm(const Bytes& command);

class ReplayConnector : public CardConnector {
public:
    explicit ReplayConnector(SavedRead read);

    // The first command the read held no answer to; none while all had one.
    const std::optional<Bytes>& MissingCommand() const { return missing_; }

    const std::vector<std::string>& ReaderList() const override { return readers_; }
    int NumReaders() const override { return 1; }
    int UseReaderNum() const override { return useReader_; }
    void SetUseReaderNum(int index) override;
    const Bytes& AttrCardATR() const override;
    int AttrProtocol() const override { return connected_ ? read_.protocol : 0; }
    void SetOnCardInserted(CardEvent handler) override { static_cast<void>(handler); }
    void SetOnCardRemoved(CardEvent handler) override { static_cast<void>(handler); }
    bool ListReaders() override { return true; }
    bool StartWatch() override { return true; }
    void StopWatch() override {}
    bool ConnectCard() override;
    void DisconnectCard() override { connected_ = false; }
    Bytes TransmitBytes(const Bytes& command) override;

private:
    SavedRead read_;
    std::vector<std::string> readers_;
    // The exchanges of each command as matched, by index in the read's order:
    // a file of many exchanges answers each command without a walk over all.
    std::unordered_map<std::string, std::vector<std::size_t>> exchangesOf_;
    int useReader_ = -1;
    bool connected_ = false;
    std::optional<std::size_t> last_;
    std::optional<Bytes> missing_;
};
