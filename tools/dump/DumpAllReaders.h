// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --all-readers: every QOR card in every reader read at once
// (ReaderBatch.h), then the case's outputs (BatchOutput.h), the read files
// of --save-dir and the record of --pdf. A card that fails fails alone: the
// others are read and printed, the failed one named with its reason on
// standard error and in the table, and the exit code says that not every
// card was read.

#include "BatchCard.h"
#include "DumpOptions.h"
#include "card/CardConnector.h"

#include <ostream>
#include <vector>

// lister lists the readers on the calling thread; each card is read over a
// connector of its own. Returns one of the DumpExit codes.
int RunDumpOfAllReaders(const DumpOptions& options, CardConnector& lister, std::ostream& out,
                        std::ostream& err);

// What a run over cards ends with, once their messages are told on err:
// writes the read files (--save-dir) and the output, returns the exit code.
int FinishBatch(const DumpOptions& options, std::vector<BatchCard>& cards, std::ostream& out,
                std::ostream& err);
