// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card-access module over the connector double, for the readers under
// test: one reader with a card in it that answers each command with the next
// scripted answer, and with nothing (the card gone) once they run out; or a
// card that is a function of the command. No monitor is attached: log lines
// are dropped, as they are before the monitor exists.

#include "ConnectorDouble.h"
#include "card/CardAccess.h"

#include <functional>
#include <vector>

class ReplayCard {
public:
    explicit ReplayCard(const std::vector<Chunk>& answers);
    explicit ReplayCard(std::function<Bytes(const Bytes& command)> card);
    ReplayCard(const ReplayCard&) = delete;
    ReplayCard& operator=(const ReplayCard&) = delete;

    CardAccess& Access() { return access_; }
    // Its exchanges are every command the card answered, and the answer.
    ConnectorDouble& Connector() { return *connector_; }
    const ConnectorDouble& Connector() const { return *connector_; }

private:
    ReplayCard(ConnectorDouble* connector, DoubleCard card);

    ConnectorDouble* connector_;
    CardAccess access_;
};
