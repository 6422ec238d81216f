// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpOpen.h"

#include "DumpExitCode.h"
#include "DumpRead.h"
#include "HeadlessReadWindow.h"
#include "TraceLines.h"
#include "card/CardMonitor.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/store/LanguageChoice.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <QFile>

// Both the path and the reason pass through EscapeControls before they are printed; the reason is
// first turned from Windows-1252 into UTF-8.
int RefuseReadFile(const std::string& path, const ReadFileRefusal& refusal, Language language,
                   std::ostream& err) {
    err << "vennik-dump: " << EscapeControls(path) << ": "
        << EscapeControls(Utf8FromCp1252(RefusalText(refusal, language))) << '\n';
    return DumpExit::ReadFileRefused;
}

// Checks the file, then replays it through a session with the same preparation and printing as a
// card read. A refusal can come from the check, from the replay or from the printing through
// origin, and each ends in RefuseReadFile with the interface language.
int RunDumpOfFile(const DumpOptions& options, std::ostream& out, std::ostream& err) {
    // What the dump says of the file itself is in the interface language;
    // the read's own texts are in the file's unless --lang names another.
    const Language interface = options.lang ? LanguageFor(*options.lang)
                                            : LanguageOfCode(ChooseLanguage("", GetLocaleCode()));
    const std::string& path = *options.open;
    const QString name = QFile::decodeName(path.c_str());
    const OpenedReadFile opened = ReadFileAt(name);
    if (!opened.read) {
        return RefuseReadFile(path, *opened.refusal, interface, err);
    }
    ReplayedRead replay(*opened.read, name, opened.digest);
    TraceLines lines(options.trace ? &err : nullptr);
    // The monitor is attached before Replay runs, so that it is there for the whole exchange. It
    // is declared after replay and lines, which it uses, and is therefore destroyed before them.
    CardMonitor monitor(lines, replay.Access());
    monitor.Log().SetLogging(options.trace);
    std::vector<BookedMonthReport> reports;
    // For a French file under a German locale the session gets French while the refusals stay
    // German; --lang sets both.
    PrepareSession(replay.Session(), options,
                   options.lang ? LanguageFor(*options.lang) : opened.read->language, reports);
    // The function in origin holds references to locals of this method, so origin must not outlive
    // the call. Where the replay names nothing missing, the refusal falls back to Incomplete.
    const ReadOrigin origin{
        opened.read->readAt, ReadFileIdentity{name.toStdString(), opened.digest.toStdString()},
        [&](std::ostream& to) {
            return RefuseReadFile(
                path, replay.Missing().value_or(ReadFileRefusal{ReadFileCheck::Incomplete, {}}),
                interface, to);
        }};
    std::future<void> certificateModule = LoadCertificateModule(options);
    return ConversionGuarded(
        [&] {
            HeadlessReadWindow window;
            if (const std::optional<ReadFileRefusal> refusal = replay.Replay(window)) {
                return RefuseReadFile(path, *refusal, interface, err);
            }
            return PrintRead(replay.Session(), options, origin, out, err, reports,
                             certificateModule);
        },
        err);
}
