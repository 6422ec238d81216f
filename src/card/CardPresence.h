#pragma once
// How the watch turns two successive reports of the watched reader into card
// events: pure, so every case can be tested without a reader.

#include "card/PcscWatcher.h"

struct CardChange {
    bool removed = false;
    // After removed when both are set: the card was replaced between reports.
    bool inserted = false;
};

// previous is null for the first report of a watch.
CardChange CompareReports(const PcscWatcher::Report* previous, const PcscWatcher::Report& current);
