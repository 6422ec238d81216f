// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vennik-dump --open with several files, or a folder of .vennik files: a
// case read on different days made one. Each file is checked and replayed
// as --open replays one, in the order named (a folder's files by name),
// and the outputs are combined as --all-readers combines the cards. A file
// refused, or whose replay lacks an answer, fails alone.

#include "BatchCard.h"
#include "BatchTrace.h"
#include "DumpOptions.h"

#include <future>
#include <ostream>
#include <string>
#include <vector>

// Whether options open a case rather than one file: several files, or a
// folder.
bool OpensACase(const DumpOptions& options);

// The files options name, each folder's .vennik files in name order; error
// says why when a folder holds none.
std::vector<std::string> CaseFiles(const DumpOptions& options, std::string& error);

// One file of the case read; interface: the language of what the dump says
// of the file itself.
BatchCard ReadCaseFile(const std::string& path, const DumpOptions& options, Language interface,
                       BatchTrace& trace, const std::shared_future<void>& certificateModule);

// Returns one of the DumpExit codes.
int RunDumpOfCase(const DumpOptions& options, std::ostream& out, std::ostream& err);
