// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/compare/ComparedRead.h"

#include "data/keep/ReplayedRead.h"
#include "data/read/QuietReadWindow.h"
#include "data/reports/BookedMonths.h"

#include <QCryptographicHash>

#include <utility>

// Replays a kept read through a card session and gathers what a comparison needs of it; the entry
// that takes a path opens the file first and then continues here. The result holds either a read
// or a refusal, and a refusal at any stage drops what was gathered.
ReadToCompare ComparedReadOf(const SavedRead& saved, const QString& file, QByteArray digest) {
    ReplayedRead replay(saved, file, digest);
    QuietReadWindow window;
    if (std::optional<ReadFileRefusal> refusal = replay.Replay(window)) {
        return {std::nullopt, std::move(refusal)};
    }
    CardSession& session = replay.Session();
    std::vector<BookedMonthReport> reports;
    for (const ListedMonth& month : MonthsInDateOrder(MonthLabels(session.View().Tree()))) {
        // All fetches come before the question to Missing() below, which can only tell of months
        // already asked for.
        BookedMonthReport report = session.FetchMonthReport(month.label);
        report.listed = month.listed;
        reports.push_back(std::move(report));
    }
    // A month the file holds no report of: not the read it was saved as.
    if (std::optional<ReadFileRefusal> missing = replay.Missing()) {
        return {std::nullopt, std::move(missing)};
    }
    ComparedRead read;
    read.file = file;
    read.digest = digest;
    read.readAt = saved.readAt;
    read.reader = saved.reader;
    read.data = session.View().Data();
    const std::string& certificate = session.View().CertificateBytes();
    // Hashing no bytes would still give a digest, so the field is left empty instead.
    if (!certificate.empty()) {
        read.certificateSha256 = QCryptographicHash::hash(QByteArray::fromStdString(certificate),
                                                          QCryptographicHash::Sha256)
                                     .toHex()
                                     .toStdString();
    }
    read.reports = ReportsInDateOrder(reports);
    return {std::move(read), std::nullopt};
}

ReadToCompare ComparedReadAt(const QString& path) {
    const OpenedReadFile opened = ReadFileAt(path);
    if (!opened.read) {
        // A default refusal stands in when none was given, so the caller still finds one set.
        return {std::nullopt, opened.refusal.value_or(ReadFileRefusal{})};
    }
    return ComparedReadOf(*opened.read, path, opened.digest);
}
