// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpRun.h"

#include "CaseFiles.h"
#include "DumpAllReaders.h"
#include "DumpCompare.h"
#include "DumpExitCode.h"
#include "DumpOpen.h"
#include "DumpRead.h"
#include "HeadlessReadWindow.h"
#include "ReaderSurvey.h"
#include "TraceLines.h"
#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/NamedReaderConnector.h"
#include "card/ReaderName.h"
#include "data/keep/SavedRead.h"
#include "data/read/CardSession.h"
#include "data/reports/BookedMonths.h"
#include "data/store/LanguageChoice.h"
#include "util/ControlEscapes.h"

#include <future>

namespace {
// The card as a dump reads it: over the connector, bound to --reader where
// one is given, the monitor's lines on standard error with --trace, and the
// session that reads it.
struct DumpCard {
    // NamedReaderConnector takes over the given connector, so the scan and the read both go
    // through the reader named. Without --trace the lines get a null stream and the monitor's log
    // is switched off.
    DumpCard(const DumpOptions& options, std::unique_ptr<CardConnector> connector,
             std::ostream& err)
        : access(options.reader
                     ? std::make_unique<NamedReaderConnector>(std::move(connector), *options.reader)
                     : std::move(connector)),
          lines(options.trace ? &err : nullptr), monitor(lines, access), session(access) {
        monitor.Log().SetLogging(options.trace);
    }
    // The order of these members matters: they are built from top to bottom, monitor takes lines
    // and access, and session takes access. Destruction runs the other way, so access outlasts
    // both of its users.
    CardAccess access;
    TraceLines lines;
    CardMonitor monitor;
    CardSession session;
};

std::string ServiceUnreachable(const std::string& failure) {
    return "vennik-dump: cannot reach the PC/SC service (pcscd): " + failure + "\n";
}

// Expects a scan that did not return 0. The checks go from the widest cause to the narrowest:
// service, reader, card in use, empty reader, and last a card without the application.
int ScanFailure(std::int32_t scan, CardAccess& access, const DumpOptions& options,
                std::ostream& err) {
    const std::string service = access.Connector().ServiceFailure();
    // -2 is also what comes back when the service cannot be reached, so the service's failure text
    // is looked at first; otherwise a stopped pcscd would be told as a missing reader.
    if (scan == -2 && !service.empty()) {
        err << ServiceUnreachable(service);
        return DumpExit::NoReader;
    }
    if (scan == -2) {
        err << "vennik-dump: "
            << (options.reader ? "no reader named \"" + EscapeControls(*options.reader) + "\""
                               : std::string("no card reader"))
            << '\n';
        return DumpExit::NoReader;
    }
    if (!access.CardInUseReader().empty()) {
        err << "vennik-dump: the card in "
            << EscapeControls(ReaderNameUtf8(access.CardInUseReader()))
            << " is in use by another program\n";
        return DumpExit::CardInUse;
    }
    // A named reader that is empty gets its own words but the same exit code as a card without the
    // application, so scripts cannot tell the two apart by the code.
    if (options.reader && !access.ScanFoundCard()) {
        err << "vennik-dump: the reader \"" << EscapeControls(*options.reader)
            << "\" holds no card\n";
        return DumpExit::NoQorCard;
    }
    err << "vennik-dump: no card with the QOR application\n";
    return DumpExit::NoQorCard;
}

int ListReaders(CardAccess& access, const DumpOptions& options, std::ostream& out,
                std::ostream& err) {
    const std::vector<ReaderCard> readers = SurveyReaders(access);
    // An empty survey can mean no reader or no service; the failure text tells which, and both end
    // in DumpExit::NoReader.
    if (readers.empty()) {
        const std::string service = access.Connector().ServiceFailure();
        err << (service.empty() ? "vennik-dump: no card reader\n" : ServiceUnreachable(service));
        return DumpExit::NoReader;
    }
    return Print(options.json ? RenderReaderSurveyJson(readers) : RenderReaderSurveyText(readers),
                 out, err);
}

int CardLostDuringTheRead(std::ostream& err) {
    err << "vennik-dump: the card was removed or stopped answering during the read\n";
    return DumpExit::CardLost;
}

int ReadAndPrint(CardSession& session, const DumpOptions& options, std::ostream& out,
                 std::ostream& err, std::vector<BookedMonthReport>& reports,
                 std::future<void>& certificateModule) {
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    HeadlessReadWindow window;
    // No file identity, as a card answers here. CardLostDuringTheRead goes along as the handler,
    // so a command left unanswered later, in PrintRead, gives the same message and code as one in
    // CardReady.
    const ReadOrigin origin{ReadMoment(session.Card().Record()), std::nullopt,
                            CardLostDuringTheRead};
    session.CardReady(window);
    // Asked before the window's error, so that when both hold the run reports the lost card and
    // not a failed status read.
    if (session.Card().UnansweredCommands() != unansweredBefore) {
        return CardLostDuringTheRead(err);
    }
    if (window.CommunicationError()) {
        err << "vennik-dump: the card's status could not be read\n";
        return DumpExit::StatusReadFailed;
    }
    return PrintRead(session, options, origin, out, err, reports, certificateModule);
}
} // namespace

int RunDump(const DumpOptions& options, std::unique_ptr<CardConnector> connector, std::ostream& out,
            std::ostream& err) {
    // Help and version come before anything that touches a reader, so they work without a PC/SC
    // service.
    if (options.help) {
        return Print(DumpUsage(), out, err);
    }
    if (options.version) {
        return Print(DumpVersion(), out, err);
    }
    // Tested before options.open, because a case is also given with --open and would otherwise be
    // read as a single file.
    if (OpensACase(options)) {
        return RunDumpOfCase(options, out, err);
    }
    if (options.open) {
        return RunDumpOfFile(options, out, err);
    }
    if (options.compareOlder) {
        return RunDumpCompare(options, std::move(connector), out, err);
    }
    if (options.allReaders) {
        return RunDumpOfAllReaders(options, *connector, out, err);
    }
    // The connector moves into card here. The branches above have returned by now, so those that
    // open files never use it and it may be null for them.
    DumpCard card(options, std::move(connector), err);
    CardAccess& access = card.access;
    CardSession& session = card.session;
    std::vector<BookedMonthReport> reports;
    // Done before the scan and the read, so the language and text form are in place and the report
    // handler is connected before the first month is fetched.
    PrepareSession(session, options,
                   options.lang ? LanguageFor(*options.lang)
                                : LanguageOfCode(ChooseLanguage("", GetLocaleCode())),
                   reports);

    // The survey works on access alone, so the session is never started and the readers are not
    // scanned for a card to read.
    if (options.listReaders) {
        return ListReaders(access, options, out, err);
    }
    const std::int32_t scan = session.Start();
    if (scan != 0) {
        return ScanFailure(scan, access, options, err);
    }
    // Started once the scan has found a card, so a failed scan costs no loading, and before the
    // read, so that the two run side by side.
    std::future<void> certificateModule = LoadCertificateModule(options);
    return ConversionGuarded(
        [&] { return ReadAndPrint(session, options, out, err, reports, certificateModule); }, err);
}

int ReadCardToKeep(const DumpOptions& options, std::unique_ptr<CardConnector> connector,
                   Language language, SavedRead& read, std::ostream& err) {
    DumpCard card(options, std::move(connector), err);
    CardAccess& access = card.access;
    CardSession& session = card.session;
    session.SetLanguage(language);
    const std::int32_t scan = session.Start();
    if (scan != 0) {
        return ScanFailure(scan, access, options, err);
    }
    return ConversionGuarded(
        [&] {
            // One snapshot serves both checks below: the first stops before months are asked of a
            // card that is gone, the second catches a card lost while they were fetched.
            const std::uint64_t unansweredBefore = access.UnansweredCommands();
            HeadlessReadWindow window;
            session.CardReady(window);
            if (access.UnansweredCommands() != unansweredBefore) {
                return CardLostDuringTheRead(err);
            }
            if (window.CommunicationError()) {
                err << "vennik-dump: the card's status could not be read\n";
                return DumpExit::StatusReadFailed;
            }
            // The reports are fetched for the answers they leave in the access's record, which
            // KeptRead takes below; no handler collects the decoded months here.
            for (const ListedMonth& month : MonthsInDateOrder(MonthLabels(session.View().Tree()))) {
                session.FetchMonthReport(month.label);
            }
            if (access.UnansweredCommands() != unansweredBefore) {
                return CardLostDuringTheRead(err);
            }
            // The one place where read is assigned, so on every failing path the caller's value is
            // untouched.
            read = KeptRead(access.Record(), language, "vennik-dump");
            return DumpExit::Read;
        },
        err);
}
