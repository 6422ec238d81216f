// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of vennik-dump:
//   [--reader NAME] [--lang de|fr|en] [--months] [--json | --csv]
//   [--pdf FILE] [--csv-dir DIR] [--save FILE] [--from MM/YYYY] [--to MM/YYYY]
//   [--trace] [--help] [--version]
//   --open FILE|DIR [FILE...] [--lang de|fr|en] [--months] [--json | --csv] [--pdf FILE]
//   [--csv-dir DIR] [--from MM/YYYY] [--to MM/YYYY] [--trace]
//   --list-readers [--json] [--trace]
//   --all-readers [--save-dir DIR] [--lang de|fr|en] [--months] [--json | --csv]
//   [--pdf FILE] [--from MM/YYYY] [--to MM/YYYY] [--trace]
//   --compare OLDER NEWER [--reader NAME] [--lang de|fr|en] [--json] [--trace]
// "--name=value" is taken too for each option with a value.

#include "data/reports/MonthPeriod.h"
#include "util/Language.h"

#include <optional>
#include <string>
#include <vector>

struct DumpOptions {
    std::optional<std::string> reader; // as given on the command line
    std::optional<std::string> lang;   // "de", "fr" or "en"
    bool months = false;
    bool json = false;
    bool csv = false; // the month reports alone, so --months is implied
    // The audit record written to this file instead of any output; fetches
    // the month reports as --months does.
    std::optional<std::string> pdf;
    // The CSV with its sidecar and an index.xml for auditors' software
    // written into this folder instead of any output; fetches the month
    // reports as --csv does.
    std::optional<std::string> csvDir;
    // The read file of the read written to this file, every booked month's
    // report in it; the output beside it only when one is asked for
    // (--months, --json, --csv, --pdf).
    std::optional<std::string> save;
    // Every QOR card in every reader, each read on a thread of its own.
    bool allReaders = false;
    // With --all-readers: one read file per card written into this folder.
    std::optional<std::string> saveDir;
    // The read file read from this file instead of a card: no PC/SC at all.
    // A folder, or more files after it (openMore), make a case: every file
    // read, the outputs combined as --all-readers combines the cards.
    std::optional<std::string> open;
    // Two reads compared instead of one printed: each a read file, or "-"
    // for the card in the reader.
    std::optional<std::string> compareOlder;
    std::optional<std::string> compareNewer;
    std::vector<std::string> openMore;
    // --from and --to: the month reports fetched and shown; open without them.
    MonthPeriod period;
    bool trace = false;
    // Each reader, whether it holds a card, whether that card has the QOR
    // application, instead of a card's dump.
    bool listReaders = false;
    bool help = false;
    bool version = false;
};

// The --compare value that stands for the card in the reader.
inline constexpr const char* CardInTheReader = "-";

// Whether options print the read (text, JSON, CSV) or write its record:
// with --save alone the file is the only output.
bool PrintsTheRead(const DumpOptions& options);

struct ParsedDumpOptions {
    DumpOptions options;
    std::string error; // empty when the command line was good
};

// arguments: the command line without the program's own path.
ParsedDumpOptions ParseDumpOptions(const std::vector<std::string>& arguments);

std::string DumpUsage();
std::string DumpVersion();

// The language a --lang value names: de, fr or en.
Language LanguageFor(const std::string& lang);
// The --lang value that names language: "de", "fr" or "en".
std::string LanguageName(Language language);
