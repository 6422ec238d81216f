// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of vennik-dump: what each good one sets, and that each
// bad one is refused with a message naming the fault.

#include "DumpOptions.h"

#include <gtest/gtest.h>

namespace {
// A row pairs a command line with the options it must yield. The arguments start after the program
// name: the first element is already an option, and an empty list means the program was started
// with nothing.
struct GoodCase {
    // One element is one argument as the shell would hand it over, so "a b.pdf" stays whole. Give
    // the list a single pair of braces: a second pair around two literals would build one string
    // from two pointers instead of two strings.
    std::vector<std::string> arguments;
    // Holds the complete result, not just the options named. A field the row leaves alone must
    // come out of the parser with its default, so a side effect such as --csv also setting months
    // fails the row.
    DumpOptions expected;
};

// Builds an expected value inside a table row: starts from the defaults, lets the callable change
// what the command line should change, and returns the result. The auto parameter makes this a
// template, so each lambda is passed without a std::function.
DumpOptions With(auto set) {
    // Default-constructed, so the expected defaults come from DumpOptions itself. Changing a
    // default there moves both sides of the comparison together, and these rows will not notice
    // it.
    DumpOptions options;
    set(options);
    return options;
}

// Compares field by field, so a failure names the field that differs and the remaining fields are
// still checked. A field added to DumpOptions needs a line here too, otherwise a parser that sets
// it wrongly passes the good cases unnoticed.
void ExpectSame(const DumpOptions& actual, const DumpOptions& expected) {
    EXPECT_EQ(actual.reader, expected.reader);
    EXPECT_EQ(actual.lang, expected.lang);
    EXPECT_EQ(actual.months, expected.months);
    EXPECT_EQ(actual.json, expected.json);
    EXPECT_EQ(actual.csv, expected.csv);
    // Both ends are compared at once. When a row sets only one end, this also checks that the
    // other kept its default, that is, that an open period stays open.
    EXPECT_EQ(actual.period, expected.period);
    EXPECT_EQ(actual.pdf, expected.pdf);
    EXPECT_EQ(actual.save, expected.save);
    EXPECT_EQ(actual.open, expected.open);
    EXPECT_EQ(actual.compareOlder, expected.compareOlder);
    EXPECT_EQ(actual.compareNewer, expected.compareNewer);
    EXPECT_EQ(actual.csvDir, expected.csvDir);
    // The order counts: the files must stand here as they stood on the command line, after the
    // first one, which is kept in open.
    EXPECT_EQ(actual.openMore, expected.openMore);
    EXPECT_EQ(actual.trace, expected.trace);
    EXPECT_EQ(actual.listReaders, expected.listReaders);
    EXPECT_EQ(actual.allReaders, expected.allReaders);
    EXPECT_EQ(actual.saveDir, expected.saveDir);
    EXPECT_EQ(actual.help, expected.help);
    EXPECT_EQ(actual.version, expected.version);
}

// Runs each accepted command line through ParseDumpOptions and compares the full result. A new
// option needs rows here for its separate and its "=" form, and for the options it may be combined
// with.
TEST(DumpOptions, GoodCommandLines) {
    // Each row is parsed on its own, so the order of the rows carries no meaning. The order inside
    // a row does: several rows put an option before the one it depends on, to show that
    // combinations are judged on the whole line.
    const GoodCase cases[] = {
        {{}, DumpOptions{}},
        {{"--reader", "Virtual PCD 00 01"},
         With([](DumpOptions& o) { o.reader = "Virtual PCD 00 01"; })},
        {{"--reader=Virtual PCD 00 00"},
         With([](DumpOptions& o) { o.reader = "Virtual PCD 00 00"; })},
        {{"--lang", "de"}, With([](DumpOptions& o) { o.lang = "de"; })},
        {{"--lang=fr"}, With([](DumpOptions& o) { o.lang = "fr"; })},
        {{"--lang", "en"}, With([](DumpOptions& o) { o.lang = "en"; })},
        {{"--months", "--json", "--trace"}, With([](DumpOptions& o) {
             o.months = true;
             o.json = true;
             o.trace = true;
         })},
        {{"--months", "--csv"}, With([](DumpOptions& o) {
             o.months = true;
             o.csv = true;
         })},
        // The reports are what --csv prints, so it fetches them without --months.
        {{"--csv"}, With([](DumpOptions& o) { o.csv = true; })},
        {{"--help"}, With([](DumpOptions& o) { o.help = true; })},
        {{"--version"}, With([](DumpOptions& o) { o.version = true; })},
        // A value that looks like an option goes after "=".
        {{"--reader=--json"}, With([](DumpOptions& o) { o.reader = "--json"; })},
        {{"--pdf=-r.pdf"}, With([](DumpOptions& o) { o.pdf = "-r.pdf"; })},
        // A lone "-" is no option: a reader may have that name.
        {{"--reader", "-"}, With([](DumpOptions& o) { o.reader = "-"; })},
        {{"--reader", "Lesegerät 00 00"},
         With([](DumpOptions& o) { o.reader = "Lesegerät 00 00"; })},
        {{"--months", "--from", "11/2024", "--to", "01/2025"}, With([](DumpOptions& o) {
             o.months = true;
             // A month is counted as year * 12 + (month - 1), so consecutive months differ by one
             // even across a year's end. 11/2024 gives 24288 + 10 = 24298 and 01/2025 gives 24300
             // + 0 = 24300, which spans November, December and January.
             o.period = {2024 * 12 + 10, 2025 * 12};
         })},
        {{"--csv", "--from=02/2025"}, With([](DumpOptions& o) {
             o.csv = true;
             // 02/2025 is 24300 + 1 = 24301. Only first is set: --from without --to leaves the end
             // of the period at its default.
             o.period.first = 2025 * 12 + 1;
         })},
        {{"--to=12/2024", "--json", "--months"}, With([](DumpOptions& o) {
             o.months = true;
             o.json = true;
             // 12/2024 is 24288 + 11 = 24299, one below January 2025. Here --to comes before
             // --months, the option that makes it valid, so the need for a month report cannot be
             // checked while --to is being read.
             o.period.last = 2024 * 12 + 11;
         })},
        {{"--pdf", "record.pdf", "--from", "11/2024"}, With([](DumpOptions& o) {
             o.pdf = "record.pdf";
             o.period.first = 2024 * 12 + 10;
         })},
        {{"--pdf=a b.pdf", "--lang", "fr"}, With([](DumpOptions& o) {
             // The value is everything after the "=", spaces included. Only the shell splits at
             // spaces, and here that has already happened.
             o.pdf = "a b.pdf";
             o.lang = "fr";
         })},
        {{"--list-readers"}, With([](DumpOptions& o) { o.listReaders = true; })},
        {{"--list-readers", "--json", "--trace"}, With([](DumpOptions& o) {
             o.listReaders = true;
             o.json = true;
             o.trace = true;
         })},
        // A period of one month.
        {{"--csv", "--from", "01/2025", "--to", "01/2025"}, With([](DumpOptions& o) {
             o.csv = true;
             // Both ends are 24300. Equal ends are accepted, and only a --from later than --to is
             // refused, so the last month belongs to the period.
             o.period = {2025 * 12, 2025 * 12};
         })},
        // The read file saved alone or beside any output, from any reader.
        {{"--save", "card.vennik"}, With([](DumpOptions& o) { o.save = "card.vennik"; })},
        {{"--save=-card.vennik"}, With([](DumpOptions& o) { o.save = "-card.vennik"; })},
        {{"--csv", "--save", "a b.vennik", "--from", "01/2025"}, With([](DumpOptions& o) {
             o.csv = true;
             o.save = "a b.vennik";
             o.period.first = 2025 * 12;
         })},
        {{"--save", "c.vennik", "--pdf", "r.pdf", "--reader", "Virtual PCD 00 00", "--trace"},
         With([](DumpOptions& o) {
             o.save = "c.vennik";
             // Saving and the PDF go together as long as the two names differ. The same name for
             // both is refused, as a row of the bad cases shows.
             o.pdf = "r.pdf";
             o.reader = "Virtual PCD 00 00";
             o.trace = true;
         })},
        // The read file opened with every output a card has.
        {{"--open", "card.vennik"}, With([](DumpOptions& o) { o.open = "card.vennik"; })},
        {{"--open=card.vennik", "--months", "--json", "--lang", "fr", "--trace"},
         With([](DumpOptions& o) {
             o.open = "card.vennik";
             o.months = true;
             o.json = true;
             o.lang = "fr";
             o.trace = true;
         })},
        {{"--open", "card.vennik", "--csv", "--to", "12/2024"}, With([](DumpOptions& o) {
             o.open = "card.vennik";
             o.csv = true;
             o.period.last = 2024 * 12 + 11;
         })},
        {{"--pdf", "r.pdf", "--open", "card.vennik"}, With([](DumpOptions& o) {
             o.open = "card.vennik";
             o.pdf = "r.pdf";
         })},
        // Two reads, either of them the card.
        {{"--compare", "a.vennik", "b.vennik"}, With([](DumpOptions& o) {
             // The position decides: the first name is the older read, the second the newer. The
             // parser takes them as given and does not look into the files to sort them.
             o.compareOlder = "a.vennik";
             o.compareNewer = "b.vennik";
         })},
        {{"--json", "--compare=a.vennik", "-", "--lang", "en", "--reader", "Virtual PCD 00 01",
          "--trace"},
         With([](DumpOptions& o) {
             o.json = true;
             // With the "=" form only the first name is attached. The second is still the next
             // argument, and a lone "-" is taken as the card, not as an option.
             o.compareOlder = "a.vennik";
             o.compareNewer = "-";
             o.lang = "en";
             // --reader is accepted here because one side is "-", so a card is read. With two file
             // names the same option is refused.
             o.reader = "Virtual PCD 00 01";
             o.trace = true;
         })},
        {{"--compare", "-", "b.vennik"}, With([](DumpOptions& o) {
             o.compareOlder = "-";
             o.compareNewer = "b.vennik";
         })},
        // The folder's CSV is the month reports: the period limits it too.
        {{"--csv-dir", "audit 2025", "--from", "01/2025"}, With([](DumpOptions& o) {
             o.csvDir = "audit 2025";
             o.period.first = 2025 * 12;
         })},
        {{"--csv-dir=out", "--open", "card.vennik", "--months"}, With([](DumpOptions& o) {
             o.csvDir = "out";
             // The folder of reports works from a single opened file as well as from a card. A
             // second file after --open makes the same combination an error.
             o.open = "card.vennik";
             o.months = true;
         })},
        {{"--save", "a.vennik", "--csv-dir", "out"}, With([](DumpOptions& o) {
             o.save = "a.vennik";
             o.csvDir = "out";
         })},
        {{"--open", "a.vennik", "b c.vennik", "case", "--csv"}, With([](DumpOptions& o) {
             o.open = "a.vennik";
             // --open collects the arguments after its first name until the next option: "b
             // c.vennik" and "case" are taken, and --csv ends the list. A plain argument standing
             // before --open is refused instead of being collected.
             o.openMore = {"b c.vennik", "case"};
             o.csv = true;
         })},
        {{"--all-readers"}, With([](DumpOptions& o) { o.allReaders = true; })},
        {{"--all-readers", "--pdf", "case.pdf"}, With([](DumpOptions& o) {
             o.allReaders = true;
             // One PDF name serves all readers, while saving the reads needs a folder: --save with
             // its single file name is refused beside --all-readers, and --save-dir takes its
             // place.
             o.pdf = "case.pdf";
         })},
        {{"--all-readers", "--save-dir", "case", "--csv", "--from", "01/2025", "--trace"},
         With([](DumpOptions& o) {
             o.allReaders = true;
             o.saveDir = "case";
             o.csv = true;
             o.period.first = 2025 * 12;
             o.trace = true;
         })},
        {{"--save-dir=-case", "--all-readers", "--months"}, With([](DumpOptions& o) {
             o.allReaders = true;
             // The leading dash needs the "=" form, as with file names. The option also stands
             // before --all-readers, which it requires, so that requirement too is checked only
             // once the whole line is known.
             o.saveDir = "-case";
             o.months = true;
         })},
    };
    for (const GoodCase& c : cases) {
        // Adds the arguments to the message of any failure in this round. Without it a failed
        // field in ExpectSame would point to the same source line for every row.
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedDumpOptions parsed = ParseDumpOptions(c.arguments);
        // An empty error is how the parser reports success. EXPECT lets the loop go on, so one run
        // shows all rows that fail.
        EXPECT_EQ(parsed.error, "");
        ExpectSame(parsed.options, c.expected);
    }
}

// A row pairs a command line that must be refused with text its message must contain.
struct BadCase {
    std::vector<std::string> arguments;
    // Searched for anywhere in the message, so a row may give only the telling part and leave the
    // wording around it free. It must not be empty: an empty string is found in every message,
    // even in that of an accepted line.
    std::string errorPart;
};

TEST(DumpOptions, BadCommandLinesAreRefused) {
    // Some lines break two rules, and the row then fixes which one is reported. "--list-readers
    // --from 01/2025" also lacks a month report, yet must get the --list-readers message;
    // "--all-readers --list-readers" must get that of --all-readers. Reordering the parser's
    // checks can therefore fail rows whose lines are still refused.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-M"}, "unknown option \"-M\""},
        {{"fr"}, "unexpected argument \"fr\""},
        {{"--reader"}, "--reader needs a value"},
        {{"--reader="}, "--reader needs a reader name"},
        {{"--json", "--lang"}, "--lang needs a value"},
        {{"--lang", "uk"}, "--lang takes de, fr or en, not \"uk\""},
        {{"--lang=EN"}, "--lang takes de, fr or en, not \"EN\""},
        {{"--lang", ""}, "--lang takes de, fr or en"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--months", "extra"}, "unexpected argument \"extra\""},
        {{"--months", "--csv", "--json"}, "--csv and --json exclude each other"},
        {{"--json", "--csv"}, "--csv and --json exclude each other"},
        {{"--csv=yes"}, "--csv takes no value"},
        {{"--csv", "--from"}, "--from needs a value"},
        {{"--csv", "--from", "2025-01"}, "--from takes a month MM/YYYY, not \"2025-01\""},
        {{"--csv", "--to=13/2025"}, "--to takes a month MM/YYYY, not \"13/2025\""},
        {{"--csv", "--to", "1/2025"}, "--to takes a month MM/YYYY"},
        {{"--from", "01/2025"},
         "--from and --to limit the month reports: give --months, --csv, --csv-dir "
         "or --pdf too"},
        {{"--csv-dir"}, "--csv-dir needs a value"},
        {{"--csv-dir="}, "--csv-dir needs a folder name"},
        {{"--csv-dir", "out", "--csv"}, "--csv-dir and --csv exclude each other"},
        {{"--json", "--csv-dir", "out"}, "--csv-dir and --json exclude each other"},
        {{"--csv-dir", "out", "--pdf", "r.pdf"}, "--csv-dir and --pdf exclude each other"},
        {{"--csv-dir", "a", "--csv-dir", "b"}, "--csv-dir given twice"},
        {{"--list-readers", "--csv-dir", "out"}, "--list-readers takes only --json and --trace"},
        {{"--compare", "a.vennik", "-", "--csv-dir", "out"},
         "--compare takes only --reader, --lang, --json and --trace"},
        {{"--json", "--to", "01/2025"}, "--from and --to limit the month reports"},
        {{"--csv", "--from", "02/2025", "--to", "01/2025"}, "--from names a month after --to"},
        {{"--pdf"}, "--pdf needs a value"},
        {{"--pdf="}, "--pdf needs a file name"},
        {{"--pdf", "r.pdf", "--csv"}, "--pdf and --csv exclude each other"},
        {{"--json", "--pdf", "r.pdf"}, "--pdf and --json exclude each other"},
        {{"--list-readers", "--csv"}, "--list-readers takes only --json and --trace"},
        {{"--months", "--list-readers"}, "--list-readers takes only --json and --trace"},
        {{"--list-readers", "--pdf", "r.pdf"}, "--list-readers takes only"},
        {{"--list-readers", "--reader", "Virtual PCD 00 00"}, "--list-readers takes only"},
        {{"--list-readers", "--from", "01/2025"}, "--list-readers takes only"},
        // A value forgotten: the next option is not taken for it.
        {{"--pdf", "--json"},
         "--pdf needs a value, not the option \"--json\" (a value starting with - goes after "
         "--pdf=)"},
        {{"--reader", "--json"}, "--reader needs a value, not the option \"--json\""},
        {{"--lang", "--months"}, "--lang needs a value, not the option \"--months\""},
        {{"--csv", "--from", "--to", "01/2025"}, "--from needs a value, not the option \"--to\""},
        {{"--months", "--to", "-x"}, "--to needs a value, not the option \"-x\""},
        // The record is a file: "-" is not standard output here.
        {{"--pdf", "-"}, "--pdf writes a file, not standard output: give a file name, not \"-\""},
        {{"--pdf=-"}, "--pdf writes a file, not standard output"},
        // Given twice, in either form: neither is silently dropped.
        {{"--pdf", "a.pdf", "--pdf", "b.pdf"}, "--pdf given twice"},
        {{"--pdf=a.pdf", "--pdf", "a.pdf"}, "--pdf given twice"},
        {{"--reader", "Virtual PCD 00 00", "--reader=Virtual PCD 00 01"}, "--reader given twice"},
        {{"--lang", "fr", "--lang", "en"}, "--lang given twice"},
        {{"--lang=de", "--lang=de"}, "--lang given twice"},
        {{"--csv", "--from", "01/2025", "--from", "02/2025"}, "--from given twice"},
        {{"--csv", "--to=01/2025", "--to=02/2025"}, "--to given twice"},
        // The read file: a name, once, a file and not a standard stream.
        {{"--save"}, "--save needs a value"},
        {{"--save="}, "--save needs a file name"},
        {{"--save", "--json"}, "--save needs a value, not the option \"--json\""},
        {{"--save", "-"}, "--save writes a file, not standard output: give a file name, not \"-\""},
        {{"--save", "a.vennik", "--save=b.vennik"}, "--save given twice"},
        {{"--open"}, "--open needs a value"},
        {{"--open="}, "--open needs a file name"},
        {{"--open", "--csv"}, "--open needs a value, not the option \"--csv\""},
        {{"--open", "-"}, "--open reads a file, not standard input: give a file name, not \"-\""},
        {{"--open", "a.vennik", "--open", "b.vennik"}, "--open given twice"},
        // What makes no sense with a file instead of a card.
        {{"--open", "a.vennik", "--reader", "Virtual PCD 00 00"},
         "--open reads a file, not a reader: --reader makes no sense with it"},
        {{"--open", "a.vennik", "--save", "b.vennik"},
         "--open and --save exclude each other: a read file is saved from the card"},
        {{"--save", "r.pdf", "--pdf=r.pdf"}, "--save and --pdf name the same file"},
        {{"--list-readers", "--open", "a.vennik"}, "--list-readers takes only --json and --trace"},
        {{"--list-readers", "--save", "a.vennik"}, "--list-readers takes only --json and --trace"},
        {{"--open", "a.vennik", "--csv", "--json"}, "--csv and --json exclude each other"},
        {{"--open", "a.vennik", "--from", "01/2025"}, "--from and --to limit the month reports"},
        {{"--save", "a.vennik", "--from", "01/2025"}, "--from and --to limit the month reports"},
        // Two reads, no more, no fewer, and at most one of them the card.
        {{"--compare"}, "--compare needs two reads: OLDER NEWER"},
        {{"--compare", "a.vennik"}, "--compare needs two reads: OLDER NEWER"},
        {{"--compare=a.vennik"}, "--compare needs two reads: OLDER NEWER"},
        {{"--compare", "a.vennik", "b.vennik", "c.vennik"}, "unexpected argument \"c.vennik\""},
        {{"--compare", "a.vennik", "--json"},
         "--compare needs two file names, or - for the card, not \"--json\""},
        {{"--compare", "", "b.vennik"}, "--compare needs two file names"},
        {{"--compare", "-", "-"}, "--compare needs at least one read file"},
        {{"--compare", "a", "b", "--compare", "c", "d"}, "--compare given twice"},
        {{"--compare", "a", "b", "--reader", "Virtual PCD 00 00"},
         "--compare reads no card without -: --reader makes no sense with it"},
        {{"--compare", "a", "-", "--months"},
         "--compare takes only --reader, --lang, --json and --trace"},
        {{"--compare", "a", "-", "--csv"}, "--compare takes only"},
        {{"--compare", "a", "b", "--all-readers"}, "--compare takes only"},
        {{"--all-readers", "--csv-dir", "out"},
         "--csv-dir writes the folder of one card's reports: for several cards or files give "
         "--csv"},
        {{"--open", "a.vennik", "b.vennik", "--csv-dir", "out"}, "--csv-dir writes the folder"},
        {{"--compare", "a", "-", "--pdf", "r.pdf"}, "--compare takes only"},
        {{"--compare", "a", "-", "--save", "s.vennik"}, "--compare takes only"},
        {{"--open", "o.vennik", "--compare", "a", "b"}, "--compare takes only"},
        {{"--compare", "a", "b", "--list-readers"}, "--compare takes only"},
        // Every reader at once: no reader of its own, a folder for the files.
        {{"--all-readers", "--reader", "Virtual PCD 00 00"},
         "--all-readers reads every reader: --reader makes no sense with it"},
        {{"--all-readers", "--save", "a.vennik"},
         "--all-readers reads every reader: --save (use --save-dir) makes no sense with it"},
        {{"--all-readers", "--list-readers"},
         "--all-readers reads every reader: --list-readers makes no sense with it"},
        {{"--all-readers", "--open", "a.vennik"}, "--all-readers and --open exclude each other"},
        {{"--save-dir", "case"},
         "--save-dir saves the cards of --all-readers: give --all-readers too"},
        {{"--all-readers", "--save-dir="}, "--save-dir needs a folder name"},
        {{"--all-readers", "--save-dir", "a", "--save-dir", "b"}, "--save-dir given twice"},
        {{"--all-readers", "--json", "--csv"}, "--csv and --json exclude each other"},
        // The files of a case follow --open.
        {{"a.vennik", "--open", "b.vennik"}, "unexpected argument \"a.vennik\""},
        {{"--open", "a.vennik", "-b.vennik"}, "unknown option \"-b.vennik\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedDumpOptions parsed = ParseDumpOptions(c.arguments);
        // Covers both ways to fail: a line wrongly accepted leaves an empty error, in which no
        // part is found, and a line refused for another reason has different text. The actual
        // message is printed, since a failed find alone would show only a number.
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

// Checks the --lang values against the Language enum in both directions, then the separate mapping
// from a language code.
TEST(DumpOptions, LanguagesBothWays) {
    struct Case {
        const char* lang;
        Language language;
    };
    const Case cases[] = {
        {"de", Language::German}, {"fr", Language::French}, {"en", Language::English}};
    for (const Case& c : cases) {
        // From the text to the enum, and in the next line back again. Together they show that the
        // two functions are inverses for the three values --lang accepts, so a new language needs
        // a row here as well as in the parser.
        EXPECT_EQ(LanguageFor(c.lang), c.language);
        EXPECT_EQ(LanguageName(c.language), c.lang);
    }
    // Any language code that is neither "fr" nor "uk" is German.
    EXPECT_EQ(LanguageName(LanguageOfCode("en")), "de");
    // LanguageOfCode is not interchangeable with LanguageFor: "en" gives English there but German
    // here. An unknown code is no error either, it falls back to German like this one.
    EXPECT_EQ(LanguageName(LanguageOfCode("xx")), "de");
}

// Ties the help text to the behaviour: a listed option or exit code that is dropped or reworded in
// the usage text fails here.
TEST(DumpOptions, UsageNamesEveryOptionAndExitCode) {
    const std::string usage = DumpUsage();
    // Each part is looked up on its own, so the order and layout of the text are free. The exit
    // codes 0 to 9 are searched for together with the start of their meaning, because a bare digit
    // could match anywhere.
    for (const char* part : {"--reader NAME",
                             "--lang de|fr|en",
                             "--months",
                             "--json",
                             "--csv",
                             "--pdf FILE",
                             "--csv-dir DIR",
                             "--from MM/YYYY",
                             "--to MM/YYYY",
                             "--trace",
                             "--help",
                             "--version",
                             "--list-readers",
                             "0 read",
                             "1 bad usage",
                             "2 no reader",
                             "3 no card",
                             "4 the status read failed",
                             "5 a conversion error",
                             "6 the card was",
                             "7 the card is in use",
                             "--save FILE",
                             "--open FILE",
                             "8 the output could not be written",
                             "file --pdf or --save names",
                             "the folder --csv-dir names",
                             "9 the read file was refused"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. What follows the name and the space is left open, and a new release does not break the
    // test.
    EXPECT_EQ(DumpVersion().rfind("vennik-dump ", 0), 0u);
}

// --save alone writes the file and prints nothing; any output asked for is
// printed beside it; without --save the read is always printed.
TEST(DumpOptions, SaveAlonePrintsNothing) {
    // The struct has no name, which is why the loop below takes its rows by const auto&.
    const struct {
        std::vector<std::string> arguments;
        // What PrintsTheRead must answer. --trace and --lang do not count as outputs, so beside
        // --save they leave this false; --pdf and --csv-dir do count, although they write to
        // files.
        bool prints;
    } cases[] = {
        {{}, true},
        {{"--save", "a.vennik"}, false},
        {{"--save", "a.vennik", "--trace"}, false},
        {{"--save", "a.vennik", "--lang", "fr"}, false},
        {{"--save", "a.vennik", "--months"}, true},
        {{"--save", "a.vennik", "--json"}, true},
        {{"--save", "a.vennik", "--csv"}, true},
        {{"--save", "a.vennik", "--pdf", "r.pdf"}, true},
        {{"--save", "a.vennik", "--csv-dir", "out"}, true},
        {{"--open", "a.vennik"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedDumpOptions parsed = ParseDumpOptions(c.arguments);
        // ASSERT, not EXPECT: if the line was refused, its options say nothing about printing. It
        // ends the whole test, so the rows after a refused one are not run.
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(PrintsTheRead(parsed.options), c.prints);
    }
}
} // namespace
