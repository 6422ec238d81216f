// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of vennik-dump:
//   [--reader NAME] [--lang de|fr|en] [--months] [--json | --csv]
//   [--pdf FILE] [--from MM/YYYY] [--to MM/YYYY] [--trace] [--help] [--version]
//   --list-readers [--json] [--trace]
// "--reader=NAME", "--lang=L", "--pdf=FILE", "--from=MM/YYYY" and
// "--to=MM/YYYY" are taken too.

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
    // --from and --to: the month reports fetched and shown; open without them.
    MonthPeriod period;
    bool trace = false;
    // Each reader, whether it holds a card, whether that card has the QOR
    // application, instead of a card's dump.
    bool listReaders = false;
    bool help = false;
    bool version = false;
};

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
