// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of vennik-dump: pick the language, scan the readers as the viewer
// does (or use the one named), read the card at once and print it. The
// viewer waits 500 ms after the scan for the card to settle; a dump has no
// card being inserted under it, so it reads as soon as the scan found one.

#include "DumpOptions.h"
#include "card/CardConnector.h"
#include "data/keep/SavedRead.h"

#include <memory>
#include <ostream>

// Returns one of the DumpExit codes; the dump goes to out, messages and the
// --trace lines to err. Installs its own card-access module over connector
// for the run and uninstalls it before returning. With --open the file is
// read instead (RunDumpOfFile) and connector may be none.
int RunDump(const DumpOptions& options, std::unique_ptr<CardConnector> connector, std::ostream& out,
            std::ostream& err);

// The card read as --save would keep it, every booked month's report
// fetched: over connector (the reader --reader names alone), the scan and
// the read in language, the card monitor's lines on err with --trace.
// Returns one of the DumpExit codes; read is set when it is Read.
int ReadCardToKeep(const DumpOptions& options, std::unique_ptr<CardConnector> connector,
                   Language language, SavedRead& read, std::ostream& err);
