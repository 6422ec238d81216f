// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --open: a read file read instead of a card. The file is
// checked (docs/READ-FILE.md) and its exchange replayed through a card
// session of its own, so every output comes out of the same code as from
// the card; no PC/SC context is opened. A file refused by a check, or whose
// replay lacks an answer, ends the run with one line naming why.

#include "DumpOptions.h"

#include "data/keep/ReadFileFormat.h"
#include "util/Language.h"

#include <ostream>
#include <string>

// Returns one of the DumpExit codes, as RunDump does.
int RunDumpOfFile(const DumpOptions& options, std::ostream& out, std::ostream& err);

// Tells on err why the file at path (as given) was refused, in language;
// returns the refusal's exit code.
int RefuseReadFile(const std::string& path, const ReadFileRefusal& refusal, Language language,
                   std::ostream& err);
