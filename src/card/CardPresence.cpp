// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardPresence.h"

#include <algorithm>

namespace {

// pcsc-lite counts card events in the upper 16 bits of dwEventState.
constexpr DWORD EventCounterMask = 0xFFFF0000;

bool CardPresent(DWORD state) {
    return (state & SCARD_STATE_PRESENT) != 0;
}

bool CardUsable(DWORD state) {
    return CardPresent(state) && (state & (SCARD_STATE_MUTE | SCARD_STATE_IGNORE)) == 0;
}

const PcscWatcher::ReaderState* Find(const PcscWatcher::Snapshot* snapshot,
                                     const std::string& name) {
    if (snapshot == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(snapshot->readers.begin(), snapshot->readers.end(),
                                    [&name](const auto& reader) { return reader.name == name; });
    return found != snapshot->readers.end() ? &*found : nullptr;
}

CardChange CompareReader(const PcscWatcher::ReaderState* previous,
                         const PcscWatcher::ReaderState& current, bool freshContext) {
    const PcscWatcher::Report before{previous != nullptr ? previous->eventState : 0, false};
    return CompareReports(previous != nullptr ? &before : nullptr,
                          PcscWatcher::Report{current.eventState, freshContext});
}

// Another program held the card alone and has let go: the card can be
// connected now, though it never left.
bool Released(const PcscWatcher::ReaderState* previous, const PcscWatcher::ReaderState& current) {
    return previous != nullptr && (previous->eventState & SCARD_STATE_EXCLUSIVE) != 0 &&
           (current.eventState & SCARD_STATE_EXCLUSIVE) == 0 && CardUsable(current.eventState);
}

} // namespace

CardChange CompareReports(const PcscWatcher::Report* previous, const PcscWatcher::Report& current) {
    const bool wasPresent = previous != nullptr && CardPresent(previous->eventState);
    const bool present = CardPresent(current.eventState);
    // A card pulled and put back between two reports, or a service restart
    // (card handles die with it), shows present twice but is a new card.
    const bool replaced = wasPresent && present &&
                          (current.freshContext || (current.eventState & EventCounterMask) !=
                                                       (previous->eventState & EventCounterMask));
    const bool usable = CardUsable(current.eventState);

    CardChange change;
    change.removed = wasPresent && (!present || replaced);
    change.inserted = usable && (!wasPresent || replaced);
    return change;
}

ReadersChange CompareSnapshots(const PcscWatcher::Snapshot* previous,
                               const PcscWatcher::Snapshot& current, const std::string& selected) {
    ReadersChange change;
    bool selectedHoldsCard = false;
    if (!selected.empty()) {
        const PcscWatcher::ReaderState* before = Find(previous, selected);
        const PcscWatcher::ReaderState* now = Find(&current, selected);
        if (now == nullptr) {
            // The reader itself is gone, and its card with it.
            change.removed = before != nullptr && CardPresent(before->eventState);
        } else {
            const CardChange card = CompareReader(before, *now, current.freshContext);
            change.removed = card.removed;
            change.inserted = card.inserted || Released(before, *now);
            selectedHoldsCard = CardPresent(now->eventState);
        }
        if (change.removed) {
            change.removedFrom = selected;
        }
        if (change.inserted) {
            change.insertedInto = selected;
        }
    }
    if (change.inserted || selectedHoldsCard) {
        return change;
    }
    for (const PcscWatcher::ReaderState& reader : current.readers) {
        if (reader.name == selected) {
            continue;
        }
        const PcscWatcher::ReaderState* before = Find(previous, reader.name);
        const bool arrived = CompareReader(before, reader, current.freshContext).inserted ||
                             Released(before, reader);
        // The shown card left while this one sat in its reader.
        const bool waiting = change.removed && CardUsable(reader.eventState);
        if (arrived || waiting) {
            change.inserted = true;
            change.insertedInto = reader.name;
            break;
        }
    }
    return change;
}
