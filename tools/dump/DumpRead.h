// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dump does with a read once its card session holds it, whether
// the card or a read file answered: take the dump, fetch the month reports
// asked for, save the read file (--save), then print the text, JSON or CSV
// or write the record.

#include "CardDump.h"
#include "DumpOptions.h"
#include "data/read/CardSession.h"
#include "data/record/AuditRecord.h"
#include "data/reports/DecodedReport.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Where a read came from, for what the output says of it.
struct ReadOrigin {
    QDateTime readAt;
    std::optional<ReadFileIdentity> file; // a read opened from a file
    // Says why a command of the read got no answer; returns the exit code.
    std::function<int(std::ostream& err)> unanswered;
};

// text on out, flushed; a write that failed, at any point, is told with the
// system's reason, so a script never takes a cut output for the whole.
int Print(const std::string& text, std::ostream& out, std::ostream& err);

// Sets session up for options: the language, the text form, and each month
// report fetched added to reports, in list order.
void PrepareSession(CardSession& session, const DumpOptions& options, Language language,
                    std::vector<BookedMonthReport>& reports);

// The certificate's module for the output that shows its details, loading
// on a worker while the card is read; nothing to load for the others.
std::future<void> LoadCertificateModule(const DumpOptions& options);

// The dump of the read in session as options ask for it, month nodes
// selected as --months and the period say; DumpExit::Read, or what
// origin.unanswered says when a command got no answer.
int TakeReadDump(CardSession& session, const DumpOptions& options, const ReadOrigin& origin,
                 std::ostream& err, CardDump& dump);

// The read file of the read in session into bytes, every booked month's
// report in it: those dump did not fetch are fetched now, once each.
// DumpExit::Read, or what origin.unanswered says.
int ReadFileOf(CardSession& session, const CardDump& dump, const ReadOrigin& origin,
               std::ostream& err, QByteArray& bytes);

// The month reports (in date order) and the certificate's details into
// dump where options show them; awaitCertificateModule runs before the
// certificate is decoded. What is odd about them is said on err.
void CompleteReadDump(CardSession& session, const DumpOptions& options, std::ostream& err,
                      std::vector<BookedMonthReport>& reports,
                      const std::function<void()>& awaitCertificateModule, CardDump& dump);

// What the audit record of a completed dump is built from.
AuditRecordSource RecordSourceOf(const CardData& data, const CardDump& dump,
                                 const ReadOrigin& origin, const MonthPeriod& period);

// The rest of a dump after a read that went through in session.
int PrintRead(CardSession& session, const DumpOptions& options, const ReadOrigin& origin,
              std::ostream& out, std::ostream& err, std::vector<BookedMonthReport>& reports,
              std::future<void>& certificateModule);

// run's exit code, or 5 with the message of a conversion error or a failed
// assertion it raised, as the viewer's general error report would show it.
int ConversionGuarded(const std::function<int()>& run, std::ostream& err);
