// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --compare OLDER NEWER: two reads of one card compared, each a
// read file or the card in the reader ("-"), read whole with every booked
// month's report. The findings go to standard output in the interface
// language, one a line with the severe ones first and a summary last, or
// as one JSON object.

#include "DumpOptions.h"
#include "card/CardConnector.h"

#include <memory>
#include <ostream>

// Returns one of the DumpExit codes: Read without a severe finding,
// SevereFinding with one, ReadFileRefused when either file is refused.
// connector is used only when a side is the card and may be none otherwise.
int RunDumpCompare(const DumpOptions& options, std::unique_ptr<CardConnector> connector,
                   std::ostream& out, std::ostream& err);
