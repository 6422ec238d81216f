// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month reports' CSV as files: beside it a sidecar saying what made it
// (a JSON file holding the "read" object, so the CSV's rows and columns stay
// exactly the CSV every spreadsheet opens), and in a folder for auditors'
// analysis software with an index.xml describing it (GdpduIndex.h).

#include "data/export/ReadIdentity.h"
#include "data/reports/DecodedReport.h"

#include <QString>

#include <string>
#include <vector>

// The names in an export folder.
inline constexpr char ExportCsvName[] = "reports.csv";
inline constexpr char ExportSidecarName[] = "reports.read.json";
inline constexpr char ExportIndexName[] = "index.xml";

// The sidecar of the CSV at csvPath: its name with ".read.json" in place of
// ".csv" (any case), or added where it does not end so.
QString ReadSidecarPath(const QString& csvPath);

// The CSV of reports at path and its sidecar beside it, each written whole
// (WriteWholeFile); an existing file of either name is replaced. Throws
// FileWriteError.
void WriteCsvWithSidecar(const QString& path, const std::vector<BookedMonthReport>& reports,
                         const ReportingCard& card, const ReadIdentity& read);

struct ExportFolderFiles {
    std::string csv;
    std::string sidecar;
    std::string index;
};

// The folder's three files for reports of card, whose amounts are in the
// currency currencyCode names: the CSV as RenderMonthReportsCsv writes it,
// its sidecar, and index.xml naming each column, the months' period and read.
ExportFolderFiles ExportFolderOf(const std::vector<BookedMonthReport>& reports,
                                 const ReportingCard& card, const std::string& currencyCode,
                                 const ReadIdentity& read);

// Writes files into folder, made when it does not exist (its parent must).
// An export is never replaced: a file of any of the three names already
// there refuses the whole export, as "File exists". Each file is written
// whole (WriteWholeFile); when one fails, those written before it and a
// folder made for them are removed again, so no half export stays. Throws
// FileWriteError naming the file or folder and the reason.
void WriteExportFolder(const QString& folder, const ExportFolderFiles& files);
