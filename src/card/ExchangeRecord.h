// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the card channel sent to the card connected last and what the card
// said, in order, with the reader, the ATR, the protocol and when the card
// was connected: the card's own words, from which a read can be kept and
// replayed. A new connection starts a new record, so a record never mixes
// two cards or two readers.

#include "card/CardConnector.h"

#include <QDateTime>

#include <string>
#include <vector>

struct RecordedExchange {
    Bytes command;
    Bytes answer; // with its status word
    // A command the channel sent itself: a GET RESPONSE, or a command sent
    // again with the length the card named.
    bool own = false;

    bool operator==(const RecordedExchange&) const = default;
};

class ExchangeRecord {
public:
    // A card connected in reader (UTF-8) with atr and protocol (1 T=0, 2 T=1).
    void Begin(std::string reader, Bytes atr, int protocol, QDateTime connectedAt);
    // An exchange with the card connected; ignored while none is.
    void Add(const Bytes& command, const Bytes& answer, bool own);

    bool Connected() const { return connected_; }
    const std::string& Reader() const { return reader_; }
    const Bytes& Atr() const { return atr_; }
    int Protocol() const { return protocol_; }
    const QDateTime& ConnectedAt() const { return connectedAt_; }
    const std::vector<RecordedExchange>& Exchanges() const { return exchanges_; }

private:
    bool connected_ = false;
    std::string reader_;
    Bytes atr_;
    int protocol_ = 0;
    QDateTime connectedAt_;
    std::vector<RecordedExchange> exchanges_;
};
