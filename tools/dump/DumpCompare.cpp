// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpCompare.h"

#include "CompareOutput.h"
#include "DumpExitCode.h"
#include "DumpOpen.h"
#include "DumpRead.h"
#include "DumpRun.h"
#include "data/compare/ComparedRead.h"
#include "data/store/LanguageChoice.h"

#include <QFile>

#include <optional>

// Brings both sides into one form, a ComparedRead, then compares and prints them. The first loop
// takes the file sides and the second the card side, so each side is filled by exactly one loop,
// and reads[0] stays the older read whichever was taken first. A step that ends with a code other
// than Read returns that code at once, before anything is compared.
int RunDumpCompare(const DumpOptions& options, std::unique_ptr<CardConnector> connector,
                   std::ostream& out, std::ostream& err) {
    const Language language = options.lang ? LanguageFor(*options.lang)
                                           : LanguageOfCode(ChooseLanguage("", GetLocaleCode()));
    const std::string* names[] = {&*options.compareOlder, &*options.compareNewer};
    std::optional<ComparedRead> reads[2];
    // The files first: a file refused ends the run before the card is read.
    for (int side = 0; side < 2; ++side) {
        if (*names[side] == CardInTheReader) {
            continue;
        }
        const int code = ConversionGuarded(
            [&] {
                // Either read or refusal is filled, so the refusal is dereferenced only once read
                // is known to be empty.
                ReadToCompare taken = ComparedReadAt(QFile::decodeName(names[side]->c_str()));
                if (!taken.read) {
                    return RefuseReadFile(*names[side], *taken.refusal, language, err);
                }
                reads[side] = std::move(taken.read);
                return DumpExit::Read;
            },
            err);
        if (code != DumpExit::Read) {
            return code;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (*names[side] != CardInTheReader) {
            continue;
        }
        SavedRead saved;
        // The connector is moved away here, so this may run for one side only; ParseDumpOptions
        // keeps to that by refusing - on both sides.
        if (const int code = ReadCardToKeep(options, std::move(connector), language, saved, err);
            code != DumpExit::Read) {
            return code;
        }
        const int code = ConversionGuarded(
            [&] {
                ReadToCompare taken = ComparedReadOf(saved, QString(), QByteArray());
                if (!taken.read) {
                    // The card's own read replays whole unless its answers
                    // changed under it: no complete read.
                    err << "vennik-dump: the card's read could not be taken whole\n";
                    return DumpExit::CardLost;
                }
                reads[side] = std::move(taken.read);
                return DumpExit::Read;
            },
            err);
        if (code != DumpExit::Read) {
            return code;
        }
    }
    const std::vector<Finding> findings = CompareReads(*reads[0], *reads[1]);
    const ComparisonOutput pair{*reads[0], *reads[1], findings};
    const int printed = Print(options.json ? RenderComparisonJson(pair, language)
                                           : RenderComparisonText(pair, language),
                              out, err);
    // A failed print outranks the findings: with a severe finding and a full disk the run ends
    // with 8, not 10.
    if (printed != DumpExit::Read) {
        return printed;
    }
    return AnySevere(findings) ? DumpExit::SevereFinding : DumpExit::Read;
}
