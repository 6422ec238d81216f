// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/CsvExport.h"

#include "card/ReaderName.h"
#include "data/export/GdpduIndex.h"
#include "data/export/MonthReportsCsv.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/CardCurrency.h"
#include "data/store/FileWriting.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace {
// The first day of a month label's month.
QDate FirstDay(const std::string& month) {
    // The format names no day, so QDate takes the first: "03/2024" becomes 1 March 2024. A label
    // that does not fit the format gives an invalid date.
    return QDate::fromString(QString::fromStdString(month), QStringLiteral("MM/yyyy"));
}

// Goes into index.xml as the table's description. The serial number and the reader's and file's
// names come from outside the program, so their control characters are escaped before they join
// the text.
std::string Description(const ReportingCard& card, const ReadIdentity& read) {
    std::string text = "Monthly reports of the QOR card " +
                       EscapeControls(Utf8FromCp1252(card.serialNumber)) + ", read " +
                       ReadTimeText(read.readAt) + " in the reader " +
                       EscapeControls(ReaderNameUtf8(read.reader));
    if (read.file) {
        text += ", from the read file " + EscapeControls(read.file->name) + " (SHA-256 " +
                read.file->sha256 + ")";
    }
    return text + "; written by " + read.program + " " + read.programVersion;
}

// Removes what an export wrote before it failed; nothing else.
void Undo(const QStringList& written, const QString& made) {
    // Files go before the folder, because rmdir removes only an empty one.
    for (const QString& path : written) {
        QFile::remove(path);
    }
    // made is empty when the folder was there before the export; such a folder stays.
    if (!made.isEmpty()) {
        QDir().rmdir(made);
    }
}
} // namespace

QString ReadSidecarPath(const QString& csvPath) {
    const QString suffix = QStringLiteral(".csv");
    // "a.CSV" gives "a.read.json", "a.txt" gives "a.txt.read.json".
    const QString stem =
        csvPath.endsWith(suffix, Qt::CaseInsensitive) ? csvPath.chopped(suffix.size()) : csvPath;
    return stem + QStringLiteral(".read.json");
}

void WriteCsvWithSidecar(const QString& path, const std::vector<BookedMonthReport>& reports,
                         const ReportingCard& card, const ReadIdentity& read) {
    WriteWholeFile(path, RenderMonthReportsCsv(reports, card));
    WriteWholeFile(ReadSidecarPath(path), ReadSidecarJson(read));
}

ExportFolderFiles ExportFolderOf(const std::vector<BookedMonthReport>& reports,
                                 const ReportingCard& card, const std::string& currencyCode,
                                 const ReadIdentity& read) {
    ExportFolderFiles files;
    files.csv = RenderMonthReportsCsv(reports, card);
    files.sidecar = ReadSidecarJson(read);
    IndexedCsv index;
    index.medium = "QOR card " + EscapeControls(Utf8FromCp1252(card.serialNumber));
    index.url = ExportCsvName;
    index.name = "month reports";
    index.description = Description(card, read);
    const std::vector<BookedMonthReport> months = ReportsInDateOrder(reports);
    // Date order puts the earliest month in front and the latest at the back. The last day is the
    // next month's first less one day: 02/2024 gives 1 March, then 29 February 2024. Without
    // reports both dates stay unset and RenderGdpduIndex writes no Validity.
    if (!months.empty()) {
        index.from = FirstDay(months.front().month);
        index.to = FirstDay(months.back().month).addMonths(1).addDays(-1);
    }
    // The header row is written even without reports, so the first CRLF is always found and ends
    // it; the 2 counts the CRLF itself.
    index.headerBytes = files.csv.find("\r\n") + 2;
    index.amountDecimals = CurrencyOfCode(currencyCode).fractionDigits;
    files.index = RenderGdpduIndex(index);
    return files;
}

void WriteExportFolder(const QString& folder, const ExportFolderFiles& files) {
    const QFileInfo info(folder);
    QString made;
    if (!info.exists()) {
        // Makes only the last part of the path, so a missing parent fails here. errno must be read
        // before another call can change it.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
            throw FileWriteError(folder, qt_error_string(errno));
        }
        // Set only once mkdir has succeeded, so Undo removes no folder this call did not make.
        made = folder;
    } else if (!info.isDir()) {
        throw FileWriteError(folder, qt_error_string(ENOTDIR));
    }
    const QDir dir(folder);
    // index.xml comes last, after the CSV it refers to.
    const std::pair<const char*, const std::string*> order[] = {
        {ExportCsvName, &files.csv},
        {ExportSidecarName, &files.sidecar},
        {ExportIndexName, &files.index},
    };
    // All three names are checked before the first write, so a refusal leaves the folder's files
    // untouched.
    for (const auto& [name, content] : order) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // exists() follows links and reports a dangling one as absent; isSymLink() catches that
        // case.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            throw FileWriteError(path, qt_error_string(EEXIST));
        }
    }
    QStringList written;
    try {
        for (const auto& [name, content] : order) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            WriteWholeFile(path, *content);
            // Noted only after the write returned, so Undo leaves out the file that failed.
            written << path;
        }
    } catch (const FileWriteError&) {
        Undo(written, made);
        throw;
    }
}
