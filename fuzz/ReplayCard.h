#pragma once
// A card-access module over a ReplayConnector, for the readers under test.
// No monitor is attached: log lines are dropped, as they are before the
// monitor exists.

#include "ReplayConnector.h"
#include "card/CardAccess.h"

#include <vector>

class ReplayCard {
public:
    explicit ReplayCard(std::vector<Chunk> answers);
    explicit ReplayCard(ReplayConnector::Card card);
    ReplayCard(const ReplayCard&) = delete;
    ReplayCard& operator=(const ReplayCard&) = delete;

    CardAccess& Access() { return access_; }
    ReplayConnector& Connector() { return *connector_; }
    const ReplayConnector& Connector() const { return *connector_; }

private:
    explicit ReplayCard(ReplayConnector* connector);

    ReplayConnector* connector_;
    CardAccess access_;
};
