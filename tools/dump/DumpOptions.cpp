// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpOptions.h"

#include "util/ProgramVersion.h"

#include <set>

namespace {
// Splits "--name=value"; value stays empty without "=".
bool SplitAssignment(const std::string& argument, std::string& name,
                     std::optional<std::string>& value) {
    // Only an argument that starts with -- is split, and at its first =. So --reader=A=B gives the
    // name --reader and the value A=B, while a=b.vennik stays whole as a file name. --pdf= gives
    // an empty value rather than none, which lets the option's own check name what is needed.
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) {
        name = argument;
        value.reset();
        return false;
    }
    name = argument.substr(0, equals);
    value = argument.substr(equals + 1);
    return true;
}
} // namespace

// Works in two stages: the loop takes the arguments from left to right and checks each value by
// itself, then one chain checks the combinations. The first error ends the work and is the only
// one told. The options may be half filled at that point, so a caller must look at error before
// using them.
ParsedDumpOptions ParseDumpOptions(const std::vector<std::string>& arguments) {
    ParsedDumpOptions parsed;
    DumpOptions& options = parsed.options;
    // The options that take a value, each allowed once.
    std::set<std::string> given;
    // The index also moves inside the loop, wherever an option takes the argument after it as its
    // value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name;
        std::optional<std::string> value;
        const bool assigned = SplitAssignment(arguments[i], name, value);
        // This list and the branches below must be kept in step: a branch that dereferences value
        // relies on its name being listed here, as value is otherwise left unset for an argument
        // without =.
        const bool takesValue = name == "--reader" || name == "--lang" || name == "--pdf" ||
                                name == "--save" || name == "--open" || name == "--from" ||
                                name == "--to" || name == "--csv-dir" || name == "--save-dir";
        // A flag such as --json=1 ends here, and so does an unknown name with =, before the
        // branches are reached. --compare is let through because it may carry its first value
        // after =.
        if (assigned && !takesValue && name != "--compare") {
            parsed.error = name + " takes no value";
            return parsed;
        }
        if (takesValue && !assigned) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // "--pdf --json" is a forgotten file name, not a PDF named
            // "--json"; a value that starts so goes after "=".
            if (arguments[i + 1].size() > 1 && arguments[i + 1][0] == '-') {
                parsed.error = name + " needs a value, not the option \"" + arguments[i + 1] +
                               "\" (a value starting with - goes after " + name + "=)";
                return parsed;
            }
            // From here on value is set for each name in the list, whether it came after = or as
            // the next argument. A lone - passes the test above because its size is 1; the
            // branches decide on it, so --pdf refuses it with a message of its own.
            value = arguments[++i];
        }
        // Only options with values are entered in given, so a repeated flag such as --json --json
        // is accepted and changes nothing.
        if (takesValue && !given.insert(name).second) {
            parsed.error = name + " given twice";
            return parsed;
        }
        // Handled apart from the takesValue options because it uses up two arguments, and because
        // a lone - is a proper value for either of them.
        if (name == "--compare") {
            // Two values: OLDER after the name or its "=", then NEWER.
            if (!assigned) {
                if (i + 1 >= arguments.size()) {
                    parsed.error = "--compare needs two reads: OLDER NEWER";
                    return parsed;
                }
                value = arguments[++i];
            }
            // The test for a missing NEWER comes first, so a second --compare that also lacks its
            // last value is told as incomplete, not as given twice. The message repeats the first
            // test to tell the two cases apart.
            if (i + 1 >= arguments.size() || !given.insert(name).second) {
                parsed.error = i + 1 >= arguments.size() ? "--compare needs two reads: OLDER NEWER"
                                                         : "--compare given twice";
                return parsed;
            }
            options.compareOlder = *value;
            // For --compare a.vennik - the index stood on the name, moved to a.vennik above and
            // moves to - here, so the loop goes on after both values. Both names are set together,
            // which is why the code after the loop looks at compareOlder alone to know that a
            // comparison is asked for.
            options.compareNewer = arguments[++i];
            for (const std::string* read : {&*options.compareOlder, &*options.compareNewer}) {
                // The size test lets a lone - through as the card but refuses --json, which would
                // mean that a file name was forgotten. An empty name is caught first.
                if (read->empty() || (read->size() > 1 && (*read)[0] == '-')) {
                    parsed.error =
                        "--compare needs two file names, or - for the card, not \"" + *read + "\"";
                    return parsed;
                }
            }
            // Skips the chain below, which has no branch for --compare and would refuse it as an
            // unknown option.
            continue;
        }
        if (name == "--reader") {
            if (value->empty()) {
                parsed.error = "--reader needs a reader name";
                return parsed;
            }
            options.reader = *value;
        } else if (name == "--lang") {
            // LanguageFor relies on this check: it turns whatever is neither fr nor en into
            // German.
            if (*value != "de" && *value != "fr" && *value != "en") {
                parsed.error = "--lang takes de, fr or en, not \"" + *value + "\"";
                return parsed;
            }
            options.lang = *value;
        } else if (name == "--from" || name == "--to") {
            // The month is kept as a number, so that the order of --from and --to can be tested
            // with a plain comparison after the loop.
            const std::optional<int> month = MonthCount(*value);
            if (!month) {
                parsed.error = name + " takes a month MM/YYYY, not \"" + *value + "\"";
                return parsed;
            }
            (name == "--from" ? options.period.first : options.period.last) = month;
        } else if (name == "--pdf") {
            if (value->empty()) {
                parsed.error = "--pdf needs a file name";
                return parsed;
            }
            if (*value == "-") {
                parsed.error =
                    "--pdf writes a file, not standard output: give a file name, not \"-\"";
                return parsed;
            }
            options.pdf = *value;
        } else if (name == "--csv-dir") {
            if (value->empty()) {
                parsed.error = "--csv-dir needs a folder name";
                return parsed;
            }
            options.csvDir = *value;
        } else if (name == "--save" || name == "--open") {
            if (value->empty()) {
                parsed.error = name + " needs a file name";
                return parsed;
            }
            // Both options need a real file name; - stands for the card in --compare alone and has
            // no meaning as a stream here.
            if (*value == "-") {
                parsed.error = name + (name == "--save" ? " writes" : " reads") +
                               " a file, not standard " + (name == "--save" ? "output" : "input") +
                               ": give a file name, not \"-\"";
                return parsed;
            }
            (name == "--save" ? options.save : options.open) = *value;
        } else if (name == "--save-dir") {
            if (value->empty()) {
                parsed.error = "--save-dir needs a folder name";
                return parsed;
            }
            options.saveDir = *value;
        } else if (name == "--all-readers") {
            options.allReaders = true;
        } else if (name == "--months") {
            options.months = true;
        } else if (name == "--json") {
            options.json = true;
        } else if (name == "--csv") {
            options.csv = true;
        } else if (name == "--list-readers") {
            options.listReaders = true;
        } else if (name == "--trace") {
            options.trace = true;
        } else if (name == "--help") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (options.open && name.rfind("-", 0) != 0) {
            // "--open a.vennik b.vennik": the files of one case.
            options.openMore.push_back(name);
        } else {
            // A plain name arrives here when no --open came before it. So --open a.vennik b.vennik
            // takes both files, while b.vennik --open a.vennik is refused at its first argument.
            parsed.error = (name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") +
                           std::string("\"") + name + "\"";
            return parsed;
        }
    }
    // The combinations are tested only now, when all arguments are known, so the order in which
    // they were given does not matter to these rules. Where several rules are broken, the first in
    // the chain gives the message; a new rule's place therefore decides which message wins.
    const bool compares = options.compareOlder.has_value();
    if (compares && (options.months || options.csv || options.pdf || options.csvDir ||
                     options.save || options.open || options.listReaders || options.allReaders ||
                     options.saveDir || !options.period.Open())) {
        parsed.error = "--compare takes only --reader, --lang, --json and --trace";
    } else if (compares && *options.compareOlder == CardInTheReader &&
               *options.compareNewer == CardInTheReader) {
        // RunDumpCompare depends on this rule, as it has a single connector to give away.
        parsed.error = "--compare needs at least one read file: - is the card in the reader";
    } else if (compares && options.reader && *options.compareOlder != CardInTheReader &&
               *options.compareNewer != CardInTheReader) {
        // Reached only when neither side is the card, so there is no reader for the name to
        // choose.
        parsed.error = "--compare reads no card without -: --reader makes no sense with it";
    } else if (options.csv && options.json) {
        // Stands ahead of the rules for the single modes, so for --all-readers --csv --json this
        // is the message given.
        parsed.error = "--csv and --json exclude each other";
    } else if (options.listReaders &&
               (options.csv || options.months || options.pdf || options.csvDir || options.save ||
                options.open || options.reader || !options.period.Open())) {
        parsed.error = "--list-readers takes only --json and --trace";
    } else if (options.allReaders && (options.reader || options.listReaders || options.save)) {
        // The inner choices follow the order of the condition, so the last one can only be --save.
        // With --reader and --save both given, --reader is the one named.
        parsed.error = std::string("--all-readers reads every reader: ") +
                       (options.reader        ? "--reader"
                        : options.listReaders ? "--list-readers"
                                              : "--save (use --save-dir)") +
                       " makes no sense with it";
    } else if (options.allReaders && options.open) {
        parsed.error = "--all-readers and --open exclude each other: the cards or the files";
    } else if (options.saveDir && !options.allReaders) {
        // An --open together with --save-dir also ends here when --all-readers is absent.
        parsed.error = "--save-dir saves the cards of --all-readers: give --all-readers too";
    } else if (options.open && options.reader) {
        parsed.error = "--open reads a file, not a reader: --reader makes no sense with it";
    } else if (options.open && options.save) {
        // A file saved from a replay would carry the time of the replay, not
        // of the reading: a read file is saved from the card.
        parsed.error = "--open and --save exclude each other: a read file is saved from the card";
    } else if (options.save && options.save == options.pdf) {
        // That save is set is tested first, because two unset optionals compare equal and a run
        // with neither option would otherwise be refused.
        parsed.error = "--save and --pdf name the same file";
    } else if (options.csvDir && (options.csv || options.json || options.pdf)) {
        // Each of the four outputs excludes the others through this rule, the one for --pdf and
        // the one for --csv and --json. The last choice here can only be --pdf.
        parsed.error = std::string("--csv-dir and ") +
                       (options.csv    ? "--csv"
                        : options.json ? "--json"
                                       : "--pdf") +
                       " exclude each other";
    } else if (options.csvDir && (options.allReaders || !options.openMore.empty())) {
        // openMore holds the files after the first, so --open with a single file may still be
        // combined with --csv-dir.
        parsed.error = "--csv-dir writes the folder of one card's reports: for several cards or "
                       "files give --csv";
    } else if (options.pdf && (options.csv || options.json)) {
        parsed.error =
            std::string("--pdf and ") + (options.csv ? "--csv" : "--json") + " exclude each other";
    } else if (!options.period.Open() && !options.months && !options.csv && !options.pdf &&
               !options.csvDir) {
        // A limit is accepted only beside an option that fetches month reports, since without them
        // it would have nothing to act on.
        parsed.error = "--from and --to limit the month reports: give --months, --csv, --csv-dir "
                       "or --pdf too";
    } else if (options.period.first && options.period.last &&
               *options.period.first > *options.period.last) {
        // Equal months pass: --from 03/2024 --to 03/2024 asks for that one month. With only one of
        // the two given, nothing is compared.
        parsed.error = "--from names a month after --to";
    }
    return parsed;
}

// Tells whether the read is to be output besides being saved. With --save a.vennik alone the
// result is false, with --save a.vennik --json it is true, and without a save option it is true
// even if nothing else is given. --trace and --lang do not count, so adding them to a lone --save
// still prints nothing of the read.
bool PrintsTheRead(const DumpOptions& options) {
    return (!options.save && !options.saveDir) || options.months || options.json || options.csv ||
           options.pdf || options.csvDir;
}

// The text is written by hand and tied to nothing: a new option must be added here as well as in
// ParseDumpOptions, and the numbers at the end must follow the constants in DumpExit. Adjacent
// literals are joined into one, so each line needs its own line break.
std::string DumpUsage() {
    return "usage: vennik-dump [--reader NAME] [--lang de|fr|en] [--months] [--json | --csv]\n"
           "                   [--pdf FILE] [--csv-dir DIR] [--save FILE] [--from MM/YYYY]\n"
           "                   [--to MM/YYYY] [--trace] [--help] [--version]\n"
           "       vennik-dump --open FILE|DIR [FILE...] [--lang de|fr|en] [--months]\n"
           "                   [--json | --csv] [--pdf FILE] [--csv-dir DIR] [--from MM/YYYY]\n"
           "                   [--to MM/YYYY] [--trace]\n"
           "       vennik-dump --list-readers [--json] [--trace]\n"
           "       vennik-dump --all-readers [--save-dir DIR] [--lang de|fr|en] [--months]\n"
           "                   [--json | --csv] [--pdf FILE] [--from MM/YYYY] [--to MM/YYYY]\n"
           "                   [--trace]\n"
           "       vennik-dump --compare OLDER NEWER [--reader NAME] [--lang de|fr|en]\n"
           "                   [--json] [--trace]\n"
           "\n"
           "Reads the QOR card as the viewer vennik does and prints its element tree,\n"
           "each node with the text the viewer shows when it is selected.\n"
           "\n"
           "  --reader NAME  use this reader alone; without it every reader is tried\n"
           "  --lang L       node texts in de, fr or en; without it the locale decides\n"
           "                 (with --open: the file's language)\n"
           "  --months       also fetch each booked month's report\n"
           "  --json         one JSON object (UTF-8) instead of the text tree; with\n"
           "                 --months also the month reports as numbers\n"
           "  --csv          the month reports alone as CSV, one row per month and\n"
           "                 container; fetches them as --months does\n"
           "  --pdf FILE     the month overview's audit record as a PDF file instead;\n"
           "                 fetches the month reports as --months does\n"
           "  --csv-dir DIR  the CSV, its sidecar reports.read.json and an index.xml for\n"
           "                 auditors' software (GDPdU) into the folder DIR instead; an\n"
           "                 export already there is not replaced\n"
           "  --save FILE    also write the read file (.vennik): every exchange with\n"
           "                 the card, every booked month's report fetched; alone, it\n"
           "                 prints nothing else; an existing file is replaced\n"
           "  --open FILE    read a read file instead of a card, no reader needed;\n"
           "                 prints what the card gave when it was saved; several\n"
           "                 files, or a folder of .vennik files, are one case, their\n"
           "                 outputs combined as with --all-readers\n"
           "  --from MM/YYYY the month reports from this month on\n"
           "  --to MM/YYYY   the month reports up to this month\n"
           "  --list-readers each reader, whether it holds a card, and whether that card\n"
           "                 has the QOR application\n"
           "  --compare OLDER NEWER\n"
           "                 compare two reads of one card, each a read file or - for\n"
           "                 the card in the reader (read with every month's report):\n"
           "                 one finding a line, severe ones first, and a summary\n"
           "  --all-readers  every QOR card in every reader at once: a block per card and\n"
           "                 a table of every reader; --json an array, --csv one CSV,\n"
           "                 --pdf one record with a section per card\n"
           "  --save-dir DIR with --all-readers: a read file per card in DIR,\n"
           "                 SERIAL-YYYY-MM-DD.vennik; an existing file is not replaced\n"
           "  --trace        the card monitor's lines, with their colours, on standard error\n"
           "  --help         this text\n"
           "  --version      the program's version\n"
           "\n"
           "A value that starts with - goes after =, as in --reader=-NAME; each option\n"
           "that takes a value is given once.\n"
           "\n"
           "Exit codes: 0 read, 1 bad usage, 2 no reader, 3 no card with the QOR\n"
           "application, 4 the status read failed, 5 a conversion error, 6 the card was\n"
           "removed or stopped answering during the read, 7 the card is in use by\n"
           "another program, 8 the output could not be written (standard output, the\n"
           "file --pdf or --save names, or the folder --csv-dir names),\n"
           "9 the read file was refused or cannot be read, 10 --compare found a severe\n"
           "change between the two reads, 11 not every card was read (--all-readers).\n";
}

std::string DumpVersion() {
    return std::string("vennik-dump ") + VennikVersion + "\n";
}

// Has no error result: de and any unknown text give German, so the text should have passed the
// check of --lang first.
Language LanguageFor(const std::string& lang) {
    if (lang == "fr") {
        return Language::French;
    }
    if (lang == "en") {
        return Language::English;
    }
    return Language::German;
}

// The texts go to ByLanguage in the order de, fr, en. They are the same codes that --lang takes,
// so a name from the JSON output can be given back to the program.
std::string LanguageName(Language language) {
    return ByLanguage<const char*>(language, "de", "fr", "en");
}
