// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dump does with a read once its card session holds it, whether
// the card or a read file answered: take the dump, fetch the month reports
// asked for, save the read file (--save), then print the text, JSON or CSV
// or write the record.

#include "CardDump.h"
#include "DumpOptions.h"
#include "data/read/CardSession.h"
#include "data/reports/DecodedReport.h"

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

// The rest of a dump after a read that went through in session.
int PrintRead(CardSession& session, const DumpOptions& options, const ReadOrigin& origin,
              std::ostream& out, std::ostream& err, std::vector<BookedMonthReport>& reports,
              std::future<void>& certificateModule);

// run's exit code, or 5 with the message of a conversion error or a failed
// assertion it raised, as the viewer's general error report would show it.
int ConversionGuarded(const std::function<int()>& run, std::ostream& err);
