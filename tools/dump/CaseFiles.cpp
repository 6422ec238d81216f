// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFiles.h"

#include "DumpAllReaders.h"
#include "DumpExitCode.h"
#include "DumpRead.h"
#include "HeadlessReadWindow.h"
#include "card/CardMonitor.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/store/LanguageChoice.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Turns the paths given to --open into a list of files, replays each through a card session of its
// own, and hands the entries to FinishBatch. RunDumpOfCase drives this one file after another;
// ReadCaseFile sets up the session and the trace, and ReadReplayed takes the dump inside
// ReadBatchCard. An entry starts as Failed and becomes Read only at the end of its replay, so a
// refused file does not stop the ones after it.
bool IsFolder(const std::string& path) {
    return QFileInfo(QFile::decodeName(path.c_str())).isDir();
}

// Replays the file's answers, takes the dump, completes it and only then fills card. The reports
// must be the vector that PrepareSession was given for the same session.
void ReadReplayed(ReplayedRead& replay, const OpenedReadFile& opened, const QString& name,
                  const DumpOptions& options, Language interface,
                  std::vector<BookedMonthReport>& reports,
                  const std::shared_future<void>& certificateModule, BatchCard& card,
                  std::ostream& err) {
    // Sets the reason alone: the caller has already marked the entry Failed, and it stays so on
    // each early return.
    const auto refused = [&card, interface](const ReadFileRefusal& refusal) {
        card.failure = Utf8FromCp1252(RefusalText(refusal, interface));
    };
    const ReadOrigin origin{opened.read->readAt,
                            ReadFileIdentity{name.toStdString(), opened.digest.toStdString()},
                            [](std::ostream&) { return DumpExit::ReadFileRefused; }};
    HeadlessReadWindow window;
    // A value returned here is a refusal; an empty optional means the replay can go on to the
    // dump.
    if (const std::optional<ReadFileRefusal> refusal = replay.Replay(window)) {
        refused(*refusal);
        return;
    }
    CardDump dump;
    // When the dump stops short, the replay is asked which answer was missing; if it names none,
    // the reason falls back to Incomplete.
    if (TakeReadDump(replay.Session(), options, origin, err, dump) != DumpExit::Read) {
        refused(replay.Missing().value_or(ReadFileRefusal{ReadFileCheck::Incomplete, {}}));
        return;
    }
    // The wait is passed as a callback, which leaves it to the dump's completion when to wait for
    // the certificate module.
    CompleteReadDump(
        replay.Session(), options, err, reports, [&certificateModule] { certificateModule.wait(); },
        dump);
    // The record's source is built while dump is still whole, before it is moved into card below.
    if (options.pdf) {
        card.record = RecordSourceOf(replay.Session().View().Data(), dump, origin, options.period);
    }
    card.readAt = origin.readAt;
    card.reader = dump.reader;
    card.dump = std::move(dump);
    // Last on purpose: an exception from any step above leaves the entry without a Read result.
    card.result = BatchResult::Read;
}
} // namespace

bool OpensACase(const DumpOptions& options) {
    // The path is looked at only after options.open is known to be set. One plain file gives
    // false, one folder or a second name gives true.
    return options.open && (!options.openMore.empty() || IsFolder(*options.open));
}

std::vector<std::string> CaseFiles(const DumpOptions& options, std::string& error) {
    // options.open must be set here; OpensACase is the test for it. As it is the first name, the
    // list is never empty.
    std::vector<std::string> named{*options.open};
    named.insert(named.end(), options.openMore.begin(), options.openMore.end());
    std::vector<std::string> files;
    for (const std::string& path : named) {
        if (!IsFolder(path)) {
            files.push_back(path);
            continue;
        }
        const QDir folder(QFile::decodeName(path.c_str()));
        // Takes the folder's own files only, without going into subfolders.
        const QStringList names = folder.entryList({"*.vennik"}, QDir::Files, QDir::Name);
        if (names.isEmpty()) {
            error = "the folder " + EscapeControls(path) + " holds no .vennik file";
            // One folder without such files gives up the whole list, including files already
            // collected from other names. An empty result therefore goes with a set error.
            return {};
        }
        for (const QString& name : names) {
            files.push_back(QFile::encodeName(folder.filePath(name)).toStdString());
        }
    }
    return files;
}

BatchCard ReadCaseFile(const std::string& path, const DumpOptions& options, Language interface,
                       BatchTrace& trace, const std::shared_future<void>& certificateModule) {
    BatchCard card;
    card.file = path;
    // Set before anything can go wrong, in place of the default NoCard, which would be wrong for a
    // file.
    card.result = BatchResult::Failed;
    const QString name = QFile::decodeName(path.c_str());
    const OpenedReadFile opened = ReadFileAt(name);
    if (!opened.read) {
        card.failure = Utf8FromCp1252(RefusalText(*opened.refusal, interface));
        return card;
    }
    // Taken from the file before the replay, so an entry that fails later still names its reader.
    card.reader = opened.read->reader;
    ReplayedRead replay(*opened.read, name, opened.digest);
    // Trace lines are put behind the file's path, since several files of a case may come from the
    // same reader.
    ReaderTraceLines lines(trace, path);
    CardMonitor monitor(lines, replay.Access());
    monitor.Log().SetLogging(options.trace);
    std::vector<BookedMonthReport> reports;
    // The dump follows --lang or else the language stored in the file, while refusals are told in
    // interface, which does not depend on the file.
    PrepareSession(replay.Session(), options,
                   options.lang ? LanguageFor(*options.lang) : opened.read->language, reports);
    ReadBatchCard(card, [&](std::ostream& err) {
        ReadReplayed(replay, opened, name, options, interface, reports, certificateModule, card,
                     err);
    });
    return card;
}

int RunDumpOfCase(const DumpOptions& options, std::ostream& out, std::ostream& err) {
    const Language interface = options.lang ? LanguageFor(*options.lang)
                                            : LanguageOfCode(ChooseLanguage("", GetLocaleCode()));
    std::string error;
    const std::vector<std::string> files = CaseFiles(options, error);
    // CaseFiles returns an empty list only together with an error, so the message has its text.
    if (files.empty()) {
        err << "vennik-dump: " << error << '\n';
        return DumpExit::ReadFileRefused;
    }
    BatchTrace trace(options.trace ? &err : nullptr);
    // Loading is started once for the whole case, and each file's read is given the same shared
    // future to wait on.
    const std::shared_future<void> certificateModule = LoadCertificateModule(options).share();
    std::vector<BatchCard> cards;
    for (const std::string& path : files) {
        cards.push_back(ReadCaseFile(path, options, interface, trace, certificateModule));
    }
    return FinishBatch(options, cards, out, err);
}
