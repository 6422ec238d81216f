// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpRead.h"

#include "DumpExitCode.h"
#include "DumpJson.h"
#include "DumpText.h"
#include "data/certificate/CertificateDetails.h"
#include "data/export/CsvExport.h"
#include "data/export/MonthReportsCsv.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/SavedRead.h"
#include "data/record/AuditRecord.h"
#include "data/record/RecordModuleLoader.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/MonthLabel.h"
#include "data/store/FileWriting.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {
// count is months since the start of year 0 with January as 0, so the remainder by 12 needs the +
// 1: 24289 gives 24289 / 12 = 2024 and a remainder of 1, printed as "02/2024".
std::string MonthText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", count % 12 + 1, count / 12);
    return text;
}

// Names just the bounds that are set: with first alone the message ends in " from 02/2024", with
// last alone in " to 02/2024".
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

// The text and JSON show the certificate's details, and so does the
// record; the months' CSV does not, nor --save alone.
bool ShowsCertificate(const DumpOptions& options) {
    // LoadCertificateModule and CompleteReadDump both ask this, so the module is loaded ahead for
    // the same options under which the certificate is decoded.
    return !options.csv && !options.csvDir && PrintsTheRead(options);
}

// This decides whether CompleteReadDump sets dump.reports. WriteFolder, RecordSourceOf and the CSV
// branch of PrintRead dereference it unchecked, so an option whose output needs the reports has to
// be listed here too.
bool FetchesMonths(const DumpOptions& options) {
    return options.months || options.csv || options.pdf || options.csvDir;
}

// options.save must be set. The bytes are complete before the file is touched, so a card that
// stops answering during the remaining fetches leaves nothing written under that name.
int SaveRead(CardSession& session, const DumpOptions& options, const CardDump& dump,
             const ReadOrigin& origin, std::ostream& err) {
    QByteArray bytes;
    if (const int fetched = ReadFileOf(session, dump, origin, err, bytes);
        fetched != DumpExit::Read) {
        return fetched;
    }
    try {
        WriteWholeFile(QString::fromStdString(*options.save), bytes.toStdString());
    } catch (const FileWriteError& error) {
        err << "vennik-dump: cannot write " << *options.save << ": " << error.Reason().toStdString()
            << '\n';
        return DumpExit::OutputNotWritten;
    }
    return DumpExit::Read;
}
} // namespace

int ReadFileOf(CardSession& session, const CardDump& dump, const ReadOrigin& origin,
               std::ostream& err, QByteArray& bytes) {
    // The counter belongs to the card access, not to this call, so the value from before the
    // fetches is kept and a difference afterwards means one of them got no answer.
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    std::set<std::string> fetched;
    // The months that already have a panel are gathered in a pass of their own. In a single pass,
    // a label listed first without a panel and later with one would be fetched a second time.
    for (const DumpNode& node : dump.nodes) {
        if (node.index > MonthsNode && node.panel) {
            fetched.insert(LabelMonth(node.text));
        }
    }
    for (const DumpNode& node : dump.nodes) {
        // insert reports true just for a month not yet in the set: with panel-less nodes for May,
        // May and June, the first May and June are fetched and the second May is skipped.
        if (node.index > MonthsNode && fetched.insert(LabelMonth(node.text)).second) {
            session.FetchMonthReport(node.text);
        }
    }
    if (session.Card().UnansweredCommands() != unansweredBefore) {
        return origin.unanswered(err);
    }
    // The record is taken after the fetches, so that their answers are in it.
    bytes =
        ReadFileBytes(KeptRead(session.Card().Record(), session.CurrentLanguage(), "vennik-dump"));
    return DumpExit::Read;
}

namespace {
// The month reports' CSV, its sidecar and index.xml into folder.
int WriteFolder(const std::string& folder, const CardDump& dump, const CardData& data,
                std::ostream& err) {
    // dump.reports must be set, which CompleteReadDump does for --csv-dir. The message names the
    // path from the error, since the folder receives several files and the option alone would not
    // tell which one failed.
    try {
        WriteExportFolder(QString::fromStdString(folder),
                          ExportFolderOf(*dump.reports, dump.card, data.CurrencyCode, dump.read));
    } catch (const FileWriteError& error) {
        err << "vennik-dump: cannot write " << error.Path().toStdString() << ": "
            << error.Reason().toStdString() << '\n';
        return DumpExit::OutputNotWritten;
    }
    return DumpExit::Read;
}
} // namespace

int Print(const std::string& text, std::ostream& out, std::ostream& err) {
    // Cleared so that an error left by an earlier call is not reported as the reason. A stream can
    // also fail without setting errno, and it then still reads 0 below.
    errno = 0;
    // The flush pushes buffered text out now; without it a full disk could show only after success
    // was returned.
    out << text << std::flush;
    if (out) {
        return DumpExit::Read;
    }
    // Copied before anything goes to err, because that write may change errno itself.
    const int reason = errno;
    err << "vennik-dump: cannot write standard output: "
        << (reason != 0 ? std::strerror(reason) : "the stream failed") << '\n';
    return DumpExit::OutputNotWritten;
}

void PrepareSession(CardSession& session, const DumpOptions& options, Language language,
                    std::vector<BookedMonthReport>& reports) {
    // The handler keeps a reference to reports, so the vector must outlive the fetching. A second
    // call on the same session would connect a second handler and add each report twice.
    QObject::connect(&session, &CardSession::MonthReportFetched,
                     [&reports](const BookedMonthReport& month) { reports.push_back(month); });
    session.SetLanguage(language);
    // The text puts the card's texts among its own lines for a terminal; the
    // JSON, the CSV and the record escape their control characters themselves.
    if (!options.json && !options.csv && !options.pdf && !options.csvDir) {
        session.View().SetTextForm(CardTextForm::ControlsEscaped);
    }
}

namespace {
// Before each command the read sleeps for zero time, which hands the
// processor to any thread waiting for the same one; loading the module is
// about 2 ms of work, and where the scheduler had put it beside the read, the
// read stood still that long at full card speed. The loading keeps off the
// processor the read runs on, where the process may use another.
void KeepOffProcessor(int processor) {
    // With processors 0 to 3 allowed and the read on 2, the loading is left 0, 1 and 3. With one
    // processor allowed, removing it would leave an empty set, so nothing is changed; the same
    // goes for a negative processor, which sched_getcpu returns on failure.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        CPU_COUNT(&allowed) < 2) {
        return;
    }
    CPU_CLR(processor, &allowed);
    // Where the system refuses, the loading runs where it is placed.
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}
} // namespace

std::future<void> LoadCertificateModule(const DumpOptions& options) {
    // The module, with libcrypto, is a cost worth hiding behind
    // the card's time only where its details are shown.
    if (!ShowsCertificate(options)) {
        // A deferred task starts no thread, and waiting on it runs the empty function, so callers
        // can wait on the future without asking which case they have.
        return std::async(std::launch::deferred, [] {});
    }
    // The capture is evaluated on the calling thread, the one that goes on to read; inside the
    // body sched_getcpu would name the worker's own processor. A future from std::async waits for
    // its worker when destroyed, so an early return also lasts until the loading ends.
    return std::async(std::launch::async, [readProcessor = sched_getcpu()] {
        KeepOffProcessor(readProcessor);
        PrepareCertificateDetails();
    });
}

// dump is filled before the counter is compared, so after any code but DumpExit::Read it may be
// partial and must not be used.
int TakeReadDump(CardSession& session, const DumpOptions& options, const ReadOrigin& origin,
                 std::ostream& err, CardDump& dump) {
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    dump = TakeCardDump(session.View(), session.Card().Connector().SelectedReader(),
                        session.CurrentLanguage(), FetchesMonths(options), options.period);
    dump.read = IdentityOfRead(session.Card().Record(), origin.readAt, "vennik-dump", origin.file);
    if (session.Card().UnansweredCommands() != unansweredBefore) {
        return origin.unanswered(err);
    }
    return DumpExit::Read;
}

void CompleteReadDump(CardSession& session, const DumpOptions& options, std::ostream& err,
                      std::vector<BookedMonthReport>& reports,
                      const std::function<void()>& awaitCertificateModule, CardDump& dump) {
    if (FetchesMonths(options)) {
        // The counts are entered before the sorted list is made, since the loop below reads listed
        // from that list.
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
    const std::string& certificate = session.View().CertificateBytes();
    // Without certificate bytes nothing is decoded, and the output does not have to wait for the
    // module.
    if (ShowsCertificate(options) && !certificate.empty()) {
        awaitCertificateModule();
        try {
            dump.certificate = DecodeCertificateDetails(certificate);
            // An empty result means these bytes could not be decoded and leaves certificateMissing
            // empty; the exception below fills it, so the output can give the reason.
            if (!dump.certificate) {
                err << "vennik-dump: the card's certificate cannot be decoded\n";
            }
        } catch (const std::runtime_error& error) {
            // A broken installation costs the certificate's details, not the dump.
            dump.certificateMissing = error.what();
            err << "vennik-dump: " << dump.certificateMissing << '\n';
        }
    }
}

// Needs a dump that CompleteReadDump has finished with the month reports, as dump.reports is
// dereferenced. The read file's name and digest stay unset when a card answered.
AuditRecordSource RecordSourceOf(const CardData& data, const CardDump& dump,
                                 const ReadOrigin& origin, const MonthPeriod& period) {
    AuditRecordSource source{data,          dump.reader, origin.readAt, dump.certificate,
                             *dump.reports, period};
    source.certificateMissing = QString::fromStdString(dump.certificateMissing);
    if (origin.file) {
        source.readFile = QString::fromStdString(origin.file->name);
        source.readFileDigest = QString::fromStdString(origin.file->sha256);
    }
    return source;
}

// The steps build on each other: the dump tells SaveRead which months are already fetched, and
// CompleteReadDump fills what the renderers read. Just one output follows, with --csv-dir before
// --pdf, then --csv, --json and the text.
int PrintRead(CardSession& session, const DumpOptions& options, const ReadOrigin& origin,
              std::ostream& out, std::ostream& err, std::vector<BookedMonthReport>& reports,
              std::future<void>& certificateModule) {
    CardDump dump;
    if (const int taken = TakeReadDump(session, options, origin, err, dump);
        taken != DumpExit::Read) {
        return taken;
    }
    if (options.save) {
        // With --save alone the run ends here with the save's own code, before any certificate is
        // decoded. With --save and --json a good save goes on to the output, while a failed one
        // prints nothing.
        if (const int saved = SaveRead(session, options, dump, origin, err);
            saved != DumpExit::Read || !PrintsTheRead(options)) {
            return saved;
        }
    }
    CompleteReadDump(
        session, options, err, reports, [&] { certificateModule.wait(); }, dump);
    if (options.csvDir) {
        return WriteFolder(*options.csvDir, dump, session.View().Data(), err);
    }
    if (options.pdf) {
        const QString path = QString::fromStdString(*options.pdf);
        try {
            WriteAuditRecordPdf(BuildAuditRecord(RecordSourceOf(session.View().Data(), dump, origin,
                                                                options.period),
                                                 session.CurrentLanguage()),
                                path);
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

// Both messages are converted from Windows-1252 to UTF-8 before they reach err. Exceptions of
// other types pass through to the caller.
int ConversionGuarded(const std::function<int()>& run, std::ostream& err) {
    try {
        return run();
    } catch (const ConversionError& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    } catch (const AssertionFailure& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    }
    return DumpExit::ConversionFailed;
}
