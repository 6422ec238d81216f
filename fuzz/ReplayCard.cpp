#include "ReplayCard.h"

#include <memory>

ReplayCard::ReplayCard(std::vector<Chunk> answers)
    : ReplayCard(new ReplayConnector(std::move(answers))) {}

ReplayCard::ReplayCard(ReplayConnector::Card card)
    : ReplayCard(new ReplayConnector(std::move(card))) {}

ReplayCard::ReplayCard(ReplayConnector* connector)
    : connector_(connector), access_(std::unique_ptr<CardConnector>(connector_)) {}
