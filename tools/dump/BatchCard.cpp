// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchCard.h"

#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <sstream>

// Runs one entry's read against a string stream and turns either caught exception type into a
// Failed result with a UTF-8 reason; an exception of another type passes on to the caller.
void ReadBatchCard(BatchCard& card, const std::function<void(std::ostream& err)>& read) {
    std::ostringstream err;
    try {
        read(err);
    } catch (const ConversionError& error) {
        card.result = BatchResult::Failed;
        card.failure = Utf8FromCp1252(error.what());
    } catch (const AssertionFailure& error) {
        card.result = BatchResult::Failed;
        card.failure = Utf8FromCp1252(error.what());
    }
    // Reached after a caught failure too, so what the read said before failing is kept.
    card.messages = err.str();
}
