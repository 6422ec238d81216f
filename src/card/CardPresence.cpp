#include "card/CardPresence.h"

namespace {

// pcsc-lite counts card events in the upper 16 bits of dwEventState.
constexpr DWORD EventCounterMask = 0xFFFF0000;

bool CardPresent(DWORD state) {
    return (state & SCARD_STATE_PRESENT) != 0;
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
    const bool usable =
        present && (current.eventState & (SCARD_STATE_MUTE | SCARD_STATE_IGNORE)) == 0;

    CardChange change;
    change.removed = wasPresent && (!present || replaced);
    change.inserted = usable && (!wasPresent || replaced);
    return change;
}
