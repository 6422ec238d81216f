// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/record: the audit record: what it holds and the loader of the module
// that writes it.
//
// The audit record of the month overview, what the auditor files: the card's
// identity and its own counters, when (with its UTC offset) and from which
// reader it was read, its certificate, the period, the overview's table with
// its totals and notes, the chart, each month's report figures, and the lines
// the auditor fills in and signs, as texts of the interface language ready to
// be laid out on A4 pages by the record module (src/modules/record), with
// what the PDF's metadata names. The viewer's print and PDF and vennik-dump
// --pdf build it here alike.

#include "data/certificate/CertificateDetails.h"
#include "data/reports/DecodedReport.h"
#include "data/reports/MonthPeriod.h"
#include "data/store/CardData.h"
#include "util/Language.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// A label below the chart's bars of months first to last.
struct AuditRecordAxisLabel {
    QString text;
    int first = 0;
    int last = 0;
};

struct AuditRecordChart {
    QStringList months;
    QStringList containers;      // "Container 1", ...
    QList<quint32> colours;      // 0xRRGGBB, one per container
    QList<QList<double>> values; // [container][month], in currency units
    QString unit;                // "EUR"; empty for a currency ICU does not know
    // Each month's, or each year's beyond a year of months.
    QList<AuditRecordAxisLabel> labels;
};

struct AuditRecord {
    QString title;
    // Every column of the table is text, left-aligned, and the record ends
    // after the notes (the comparison's, whose totals row is empty);
    // otherwise the columns between the first and the last are figures,
    // right-aligned, and the chart and the months' reports follow.
    bool textTable = false;
    QList<QPair<QString, QString>> identity; // label and value, in order
    QString period;
    QStringList head;
    QList<QStringList> rows;
    QList<bool> refused; // per row: a refused month, whose status text spans the figures
    QStringList totals;
    QStringList notes;
    AuditRecordChart chart;
    QString reportsTitle;
    QList<QPair<QString, QStringList>> monthReports; // month and its lines
    QString signatureTitle;
    QStringList signatureLines; // name, place, date, signature: each a line to fill in
    QString pageHead;           // the card (serial, tax payer) and the period, on every page
    QString footer;             // the date of reading, on every page
    QString pageOf;             // "Seite %1 von %2"
    QString creator;            // "Vennik" and its version, on every page and in the PDF
    // For the PDF's metadata: the card's serial number as the record shows
    // it, and when it was read, with its UTC offset.
    QString serialNumber;
    QDateTime readAt;
};

struct AuditRecordSource {
    CardData data; // serial number, tax payer, module number, currency code
    std::string reader;
    QDateTime readAt;
    std::optional<CertificateDetails> certificate;
    std::vector<BookedMonthReport>
        reports; // every month fetched; the record takes each once, in date order
    MonthPeriod period;
    // Why the certificate's details are not there when the card has a
    // certificate but its module cannot be loaded; empty otherwise.
    QString certificateMissing{};
    // The read file the read was opened from and the SHA-256 it holds;
    // empty for a read from the card.
    QString readFile{};
    QString readFileDigest{};
};

AuditRecord BuildAuditRecord(const AuditRecordSource& source, Language language);

// What every record has about the card and itself: the page head naming the
// card (serial number and tax payer, as the record shows them) and what the
// record covers, the auditor's lines at its end, the program that made it.
void SetRecordEnd(AuditRecord& record, const QString& serialNumber, const QString& taxPayer,
                  const QString& what, Language language);

// The colour of a VAT container's bars ("1" to "6") as 0xRRGGBB, the same in
// the overview's chart and the record's; a neutral grey for any other.
quint32 ContainerColourRgb(const std::string& container);
