// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --all-readers: the card in every reader read at once, one
// card session per reader, each on a QThread of its own with its own event
// loop (the connector's watch and lost-card calls are queued to it) and its
// own PC/SC context. Each session's connector is bound to its reader alone
// (NamedReaderConnector), so no card is ever sent another's command; it
// holds a transaction on its card while it reads and leaves the card as it
// is at the end, never reset. The threads share no object: each has its
// card access, monitor, session and view; what they share is the options,
// the language, the trace (each line whole, behind its reader) and the
// process-wide caches that guard themselves (money texts, currencies,
// modules).

#include "BatchCard.h"
#include "BatchTrace.h"
#include "DumpOptions.h"
#include "util/Language.h"

#include <future>
#include <string>
#include <vector>

struct BatchSettings {
    const DumpOptions& options;
    Language language;
    BatchTrace& trace;
    // The certificate's module as LoadCertificateModule loads it.
    std::shared_future<void> certificateModule;
};

// Every reader's card, in the order of readers; returns once all are read.
std::vector<BatchCard> ReadEveryReader(const std::vector<std::string>& readers,
                                       const BatchSettings& settings);

// The card in reader alone, on the calling thread, as each of the threads
// reads it; the caller runs an event loop around it.
BatchCard ReadInReader(const std::string& reader, const BatchSettings& settings);
