// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplayCard.h"

#include <memory>

ReplayCard::ReplayCard(const std::vector<Chunk>& answers)
    : ReplayCard(new ConnectorDouble,
                 QueuedCard(std::deque<Bytes>(answers.begin(), answers.end()))) {}

ReplayCard::ReplayCard(std::function<Bytes(const Bytes& command)> card)
    : ReplayCard(new ConnectorDouble, [&card] {
          // The lambda runs at once, so its reference to the parameter stays valid; only the
          // answer function of an empty queue's card is replaced.
          DoubleCard answering = QueuedCard();
          answering.answer = std::move(card);
          return answering;
      }()) {}

// connector_ is declared before access_, so it is set before the unique_ptr takes it over.
ReplayCard::ReplayCard(ConnectorDouble* connector, DoubleCard card)
    : connector_(connector), access_(std::unique_ptr<CardConnector>(connector_)) {
    connector_->ScannedCard(std::move(card), "Replay");
}
