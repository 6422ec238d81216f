// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpAllReaders.h"

#include "BatchOutput.h"
#include "BatchTrace.h"
#include "DumpExitCode.h"
#include "DumpRead.h"
#include "ReaderBatch.h"
#include "card/ReaderName.h"
#include "data/record/AuditCase.h"
#include "data/record/RecordModuleLoader.h"
#include "data/store/FileWriting.h"
#include "data/store/LanguageChoice.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <sstream>

namespace {
// The card's serial number as a file name's part: its letters and digits.
std::string SerialForFileName(const std::string& serial) {
    // Anything but ASCII letters and digits is left out, so no separator or dot reaches the file
    // name: "AB-12/3" becomes "AB123".
    std::string name;
    for (const char c : serial) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += c;
        }
    }
    // A serial number with nothing usable in it still needs a name that is not empty.
    return name.empty() ? "card" : name;
}

// Writes the read file of each card that was read, in list order, and leaves either savedAs or
// notSaved on it. The reading itself is not affected: result stays Read even when the file could
// not be written.
void SaveCards(const std::string& folder, std::vector<BatchCard>& cards) {
    // The pointers go into cards, which must not grow or shrink while this map is used.
    std::map<std::string, const BatchCard*> bySerial;
    const QDir dir(QFile::decodeName(folder.c_str()));
    for (BatchCard& card : cards) {
        if (card.result != BatchResult::Read) {
            continue;
        }
        const std::string serial = card.dump.card.serialNumber;
        // emplace keeps the entry already there, so first is the earlier card with this serial
        // number. It is entered before its file is written, so a second such card is not saved
        // even when writing the first one fails.
        const auto [first, isNew] = bySerial.emplace(serial, &card);
        if (!isNew) {
            card.notSaved = "the card in " + ReaderNameUtf8(first->second->reader) +
                            " has the same serial number " + Utf8FromCp1252(serial);
            continue;
        }
        // The name is the reduced serial number and the day of the read, as in
        // AB123-yyyy-MM-dd.vennik. Two different serial numbers can reduce to the same name; the
        // check for an existing file then stops the second.
        const QString path = dir.filePath(
            QString::fromStdString(SerialForFileName(serial) + "-" +
                                   card.readAt.toString("yyyy-MM-dd").toStdString() + ".vennik"));
        const std::string shown = QFile::encodeName(path).toStdString();
        // exists() follows a link and is false when its target is gone, so the link itself is
        // tested as well.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
            card.notSaved = "the file " + shown + " exists already; it is not replaced";
            continue;
        }
        try {
            WriteWholeFile(path, card.readFile.toStdString());
            card.savedAs = shown;
        } catch (const FileWriteError& error) {
            // Only this card's saving fails; the loop goes on with the next one.
            card.notSaved = "cannot write " + shown + ": " + error.Reason().toStdString();
        }
    }
}

AuditCaseResult CaseResult(BatchResult result) {
    switch (result) {
    case BatchResult::Read:
        return AuditCaseResult::Read;
    case BatchResult::NoCard:
        return AuditCaseResult::NoCard;
    case BatchResult::NoQorCard:
        return AuditCaseResult::NoQorCard;
    case BatchResult::InUse:
        return AuditCaseResult::InUse;
    case BatchResult::Failed:
        break;
    }
    return AuditCaseResult::Failed;
}

// The case's record: its first page, then a section per card read.
int WriteCaseRecord(const std::string& path, const std::vector<BatchCard>& cards, Language language,
                    std::ostream& err) {
    std::vector<AuditCaseEntry> entries;
    QList<AuditRecord> sections;
    for (const BatchCard& card : cards) {
        const bool read = card.result == BatchResult::Read;
        // Entries that were not read get blank texts and 0 months, so nothing from an unfilled
        // dump reaches the cover.
        entries.push_back({card.reader, card.file, read ? card.dump.card.serialNumber : "",
                           read ? card.dump.card.taxPayerId : "",
                           read ? BookedMonthCount(card.dump) : 0, CaseResult(card.result),
                           card.failure});
        // Every entry is listed on the cover, but only a card that was read and has a record
        // source gets a section of its own.
        if (read && card.record) {
            sections.append(BuildAuditRecord(*card.record, language));
        }
    }
    try {
        WriteAuditCasePdf(
            BuildAuditCaseCover(entries, QDateTime::currentDateTime().toLocalTime(), language),
            sections, QString::fromStdString(path));
    } catch (const FileWriteError& error) {
        err << "vennik-dump: cannot write " << path << ": " << error.Reason().toStdString() << '\n';
        return DumpExit::OutputNotWritten;
    }
    return DumpExit::Read;
}

// How standard error names an entry: its reader, or its file.
std::string Entry(const BatchCard& card) {
    return EscapeControls(card.file.empty() ? ReaderNameUtf8(card.reader) : card.file);
}

// The card's lines on standard error, each behind its reader's name.
void TellMessages(const BatchCard& card, std::ostream& err) {
    // The prefix is taken off only where a line starts with it, then put back ahead of the reader:
    // "vennik-dump: text" becomes "vennik-dump: reader: text". Lines without it get the same
    // start.
    const std::string reader = Entry(card);
    std::istringstream lines(card.messages);
    const std::string program = "vennik-dump: ";
    for (std::string line; std::getline(lines, line);) {
        err << program << reader << ": "
            << (line.rfind(program, 0) == 0 ? line.substr(program.size()) : line) << '\n';
    }
    // The reason comes last, after whatever the read said before it failed.
    if (card.result == BatchResult::Failed) {
        err << program << reader << ": " << EscapeControls(card.failure) << '\n';
    }
}
} // namespace

// Common end of both batch runs: tells the messages, saves the files, writes one output and
// chooses the exit code. Each later step relies on what the earlier ones left in cards.
int FinishBatch(const DumpOptions& options, std::vector<BatchCard>& cards, std::ostream& out,
                std::ostream& err) {
    for (const BatchCard& card : cards) {
        TellMessages(card, err);
    }
    if (options.saveDir) {
        // Must come before the output is rendered, since the table and the JSON show savedAs and
        // notSaved.
        SaveCards(*options.saveDir, cards);
        for (const BatchCard& card : cards) {
            if (!card.notSaved.empty()) {
                err << "vennik-dump: " << Entry(card)
                    << ": not saved: " << EscapeControls(card.notSaved) << '\n';
            }
        }
    }
    const Language language = options.lang ? LanguageFor(*options.lang)
                                           : LanguageOfCode(ChooseLanguage("", GetLocaleCode()));
    // The record instead of any output, as for one card.
    const int printed = options.pdf
                            ? WriteCaseRecord(*options.pdf, cards, language, err)
                            : Print(options.csv    ? RenderBatchCsv(cards)
                                    : options.json ? RenderBatchJson(cards)
                                                   : RenderBatchText(cards, PrintsTheRead(options)),
                                    out, err);
    const auto any = [&cards](auto test) { return std::any_of(cards.begin(), cards.end(), test); };
    // The exit code goes by rank: an output that could not be written, then a failed entry, then a
    // file not saved, then no card read at all. With one card failed and another not saved, the
    // run ends as NotEveryCardRead.
    if (printed != DumpExit::Read) {
        return printed;
    }
    if (any([](const BatchCard& card) { return card.result == BatchResult::Failed; })) {
        return DumpExit::NotEveryCardRead;
    }
    if (any([](const BatchCard& card) { return !card.notSaved.empty(); })) {
        return DumpExit::OutputNotWritten;
    }
    // Reached only when no entry failed, so what remains here are empty readers, foreign cards and
    // cards in use. One card in use is enough for CardInUse, because a QOR card may be behind it.
    if (!any([](const BatchCard& card) { return card.result == BatchResult::Read; })) {
        err << "vennik-dump: no card with the QOR application in any reader\n";
        return any([](const BatchCard& card) { return card.result == BatchResult::InUse; })
                   ? DumpExit::CardInUse
                   : DumpExit::NoQorCard;
    }
    return DumpExit::Read;
}

int RunDumpOfAllReaders(const DumpOptions& options, CardConnector& lister, std::ostream& out,
                        std::ostream& err) {
    lister.ListReaders();
    const std::vector<std::string> readers = lister.ReaderList();
    // An empty list has two causes told apart by the lister: a service that cannot be reached,
    // with its reason, or a service that knows no reader. Both end with the same exit code.
    if (readers.empty()) {
        const std::string service = lister.ServiceFailure();
        err << (service.empty()
                    ? std::string("vennik-dump: no card reader\n")
                    : "vennik-dump: cannot reach the PC/SC service (pcscd): " + service + "\n");
        return DumpExit::NoReader;
    }
    // Declared before settings, which is given this object, so it lives through the whole read.
    // Without --trace it gets no stream and writes nothing.
    BatchTrace trace(options.trace ? &err : nullptr);
    const BatchSettings settings{options,
                                 options.lang ? LanguageFor(*options.lang)
                                              : LanguageOfCode(ChooseLanguage("", GetLocaleCode())),
                                 trace, LoadCertificateModule(options).share()};
    std::vector<BatchCard> cards = ReadEveryReader(readers, settings);
    return FinishBatch(options, cards, out, err);
}
