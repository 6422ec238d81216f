// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpRun.h"

#include "CardDump.h"
#include "DumpExitCode.h"
#include "DumpJson.h"
#include "DumpText.h"
#include "HeadlessReadWindow.h"
#include "ReaderSurvey.h"
#include "TraceLines.h"
#include "card/CardAccess.h"
#include "card/CardMonitor.h"
#include "card/NamedReaderConnector.h"
#include "card/ReaderName.h"
#include "data/certificate/CertificateDetails.h"
#include "data/export/MonthReportsCsv.h"
#include "data/read/CardSession.h"
#include "data/record/AuditRecord.h"
#include "data/record/RecordModuleLoader.h"
#include "data/reports/BookedMonths.h"
#include "data/store/FileWriting.h"
#include "data/store/LanguageChoice.h"
#include "util/AssertionFailure.h"
#include "util/ControlEscapes.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <QDateTime>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <stdexcept>

namespace {
std::string ServiceUnreachable(const std::string& failure) {
    return "vennik-dump: cannot reach the PC/SC service (pcscd): " + failure + "\n";
}

// text on out, flushed; a write that failed, at any point, is told with the
// system's reason, so a script never takes a cut output for the whole.
int Print(const std::string& text, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << text << std::flush;
    if (out) {
        return DumpExit::Read;
    }
    const int reason = errno;
    err << "vennik-dump: cannot write standard output: "
        << (reason != 0 ? std::strerror(reason) : "the stream failed") << '\n';
    return DumpExit::OutputNotWritten;
}

int ScanFailure(std::int32_t scan, CardAccess& access, const DumpOptions& options,
                std::ostream& err) {
    const std::string service = access.Connector().ServiceFailure();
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
    if (readers.empty()) {
        const std::string service = access.Connector().ServiceFailure();
        err << (service.empty() ? "vennik-dump: no card reader\n" : ServiceUnreachable(service));
        return DumpExit::NoReader;
    }
    return Print(options.json ? RenderReaderSurveyJson(readers) : RenderReaderSurveyText(readers),
                 out, err);
}

std::string MonthText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", count % 12 + 1, count / 12);
    return text;
}

std::string NoBookedMonth(const MonthPeriod& period) {
    if (period.Open()) {
        return "the card lists no booked month";
    }
    std::string words = "no booked month in the period";
    if (period.first) {
        words += " from " + MonthText(*period.first);
    }
    if (period.last) {
        words += " to " + MonthText(*period.last);
    }
    return words;
}

int CardLostDuringTheRead(std::ostream& err) {
    err << "vennik-dump: the card was removed or stopped answering during the read\n";
    return DumpExit::CardLost;
}

int ReadAndPrint(CardSession& session, const DumpOptions& options, std::ostream& out,
                 std::ostream& err, std::vector<BookedMonthReport>& reports,
                 std::future<void>& certificateModule) {
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    const auto cardLost = [&] { return session.Card().UnansweredCommands() != unansweredBefore; };
    HeadlessReadWindow window;
    const QDateTime readAt = QDateTime::currentDateTime();
    session.CardReady(window);
    if (cardLost()) {
        return CardLostDuringTheRead(err);
    }
    if (window.CommunicationError()) {
        err << "vennik-dump: the card's status could not be read\n";
        return DumpExit::StatusReadFailed;
    }
    const bool months = options.months || options.csv || options.pdf;
    CardDump dump = TakeCardDump(session.View(), session.Card().Connector().SelectedReader(),
                                 session.CurrentLanguage(), months, options.period);
    if (cardLost()) {
        return CardLostDuringTheRead(err);
    }
    if (months) {
        CountListings(reports, session.View().Tree());
        dump.reports = ReportsInDateOrder(reports);
        for (const BookedMonthReport& month : *dump.reports) {
            if (month.listed > 1) {
                err << "vennik-dump: the card lists " << month.month << ' ' << month.listed
                    << " times; it is asked and counted once\n";
            }
        }
        if (dump.reports->empty()) {
            // The output stands as it is, a CSV of the header alone: the
            // words say it is empty because the card booked nothing there.
            err << "vennik-dump: " << NoBookedMonth(options.period) << '\n';
        }
    }
    // The text and JSON show the certificate's details; the months' CSV does
    // not, and need not load the X.509 module for them.
    const std::string& certificate = session.View().CertificateBytes();
    if (!options.csv && !certificate.empty()) {
        certificateModule.wait();
        try {
            dump.certificate = DecodeCertificateDetails(certificate);
            if (!dump.certificate) {
                err << "vennik-dump: the card's certificate cannot be decoded\n";
            }
        } catch (const std::runtime_error& error) {
            // A broken installation costs the certificate's details, not the dump.
            dump.certificateMissing = error.what();
            err << "vennik-dump: " << dump.certificateMissing << '\n';
        }
    }
    if (options.pdf) {
        AuditRecordSource source{session.View().Data(), dump.reader,   readAt,
                                 dump.certificate,      *dump.reports, options.period};
        source.certificateMissing = QString::fromStdString(dump.certificateMissing);
        const QString path = QString::fromStdString(*options.pdf);
        try {
            WriteAuditRecordPdf(BuildAuditRecord(source, session.CurrentLanguage()), path);
        } catch (const FileWriteError& error) {
            err << "vennik-dump: cannot write " << *options.pdf << ": "
                << error.Reason().toStdString() << '\n';
            return DumpExit::OutputNotWritten;
        }
        return DumpExit::Read;
    }
    return Print(options.csv    ? RenderMonthReportsCsv(*dump.reports, dump.card)
                 : options.json ? RenderDumpJson(dump)
                                : RenderDumpText(dump),
                 out, err);
}
} // namespace

int RunDump(const DumpOptions& options, std::unique_ptr<CardConnector> connector, std::ostream& out,
            std::ostream& err) {
    if (options.help) {
        return Print(DumpUsage(), out, err);
    }
    if (options.version) {
        return Print(DumpVersion(), out, err);
    }
    if (options.reader) {
        connector = std::make_unique<NamedReaderConnector>(std::move(connector), *options.reader);
    }
    CardAccess access(std::move(connector));
    TraceLines lines(options.trace ? &err : nullptr);
    CardMonitor monitor(lines, access);
    monitor.Log().SetLogging(options.trace);
    // Month nodes report here as the dump selects them, in list order.
    std::vector<BookedMonthReport> reports;
    CardSession session(access);
    QObject::connect(&session, &CardSession::MonthReportFetched,
                     [&reports](const BookedMonthReport& month) { reports.push_back(month); });
    session.SetLanguage(options.lang ? LanguageFor(*options.lang)
                                     : LanguageOfCode(ChooseLanguage("", GetLocaleCode())));
    // The text puts the card's texts among its own lines for a terminal; the
    // JSON, the CSV and the record escape their control characters themselves.
    if (!options.json && !options.csv && !options.pdf) {
        session.View().SetTextForm(CardTextForm::ControlsEscaped);
    }

    if (options.listReaders) {
        return ListReaders(access, options, out, err);
    }
    const std::int32_t scan = session.Start();
    if (scan != 0) {
        return ScanFailure(scan, access, options, err);
    }
    // The text and JSON show the certificate's details: their module, with
    // libcrypto, loads on a worker while the card is read.
    std::future<void> certificateModule =
        options.csv ? std::async(std::launch::deferred, [] {})
                    : std::async(std::launch::async, PrepareCertificateDetails);
    try {
        return ReadAndPrint(session, options, out, err, reports, certificateModule);
    } catch (const ConversionError& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    } catch (const AssertionFailure& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    }
    return DumpExit::ConversionFailed;
}
