// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/ExchangeRecord.h"

#include <utility>

void ExchangeRecord::Begin(std::string reader, Bytes atr, int protocol, QDateTime connectedAt) {
    connected_ = true;
    reader_ = std::move(reader);
    atr_ = std::move(atr);
    protocol_ = protocol;
    connectedAt_ = std::move(connectedAt);
    exchanges_.clear();
}

void ExchangeRecord::Add(const Bytes& command, const Bytes& answer, bool own) {
    if (connected_) {
        exchanges_.push_back({command, answer, own});
    }
}
