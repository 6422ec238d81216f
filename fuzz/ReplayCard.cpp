#include "ReplayCard.h"

#include <memory>

ReplayCard::ReplayCard(const std::vector<Chunk>& answers)
    : ReplayCard(QueuedCard(std::deque<Bytes>(answers.begin(), answers.end()))) {}

ReplayCard::ReplayCard(std::function<Bytes(const Bytes& command)> card)
    : ReplayCard([&card] {
          DoubleCard answering = QueuedCard();
          answering.answer = std::move(card);
          return answering;
      }()) {}

ReplayCard::ReplayCard(DoubleCard card)
    : connector_(new ConnectorDouble), access_(std::unique_ptr<CardConnector>(connector_)) {
    connector_->ScannedCard(std::move(card), "Replay");
}
