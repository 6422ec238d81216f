// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the watch turns successive reports of the readers into card events:
// pure, so every case can be tested without a reader.

#include "card/PcscWatcher.h"

#include <string>

struct CardChange {
    bool removed = false;
    // After removed when both are set: the card was replaced between reports.
    bool inserted = false;
};

// previous is null for the first report of a reader.
CardChange CompareReports(const PcscWatcher::Report* previous, const PcscWatcher::Report& current);

// What a new picture of all readers means for the program, which reads the
// card of one reader, the selected one.
struct ReadersChange {
    // The selected reader's card left, or the reader itself did.
    bool removed = false;
    // A card to scan for: one inserted into the selected reader, or, while
    // that holds no card (or none is selected), one inserted into another
    // reader, one another program let go of, or one that sits in another
    // reader when the selected reader's card left.
    bool inserted = false;
    // The reader each event concerns.
    std::string removedFrom;
    std::string insertedInto;
};

// previous is null before the watch's first picture; selected is empty when
// no reader is selected.
ReadersChange CompareSnapshots(const PcscWatcher::Snapshot* previous,
                               const PcscWatcher::Snapshot& current, const std::string& selected);
