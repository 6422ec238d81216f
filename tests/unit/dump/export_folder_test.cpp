// SPDX-License-Identifier: GPL-3.0-or-later
// The month reports' folder for auditors' software: index.xml parses, names
// every CSV column in the CSV's order with a fitting type and the amounts'
// decimals, states the CSV's real separator, decimal symbol, encoding, line
// end and header row, and the period of its months; the folder is written
// whole or not at all, and an export already there is never replaced.

#include "FullDisk.h"
#include "data/export/CsvExport.h"
#include "data/export/MonthReportsCsv.h"
#include "data/store/FileWriting.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace {
// Checks the export folder of month reports: the three files ExportFolderOf builds in memory and
// the folder WriteExportFolder makes of them. Vat, Months, Card and Read supply the data; Parse
// reads the index back into a ReadIndex, and XmllintComplaint has a second parser judge the same
// text. The index tests hold what the index states against the CSV built with it. The writing
// tests hold the files on disk against the built ones and provoke failures, whose path and reason
// the FileWriteError must name.
ReportContainer Vat(const std::string& number, const std::string& turnover) {
    return {number, turnover, "-00000012000", "1900", std::nullopt, false, false};
}

// Two months, out of date order, and one the card refused.
std::vector<BookedMonthReport> Months(const std::string& currency) {
    const DecodedReport report{"03", Cp1252("DE 123 Bäckerei, Filiale"),
                               "1",  "2",
                               "3",  "4",
                               "4",  {Vat("1", "00001190560"), Vat("2", "00000350400")}};
    // 03/2025 stands first, yet the CSV is expected to begin with 01/2025 and the period to run
    // from 1 January to 31 March, so neither may follow the order given.
    return {{"03/2025", 2, currency, report, ""},
            {"01/2025", 0, currency, report, ""},
            {"02/2025", 1, currency, std::nullopt, "6A 88"}};
}

const ReportingCard Card{"0A1B2C3D4E5F", Cp1252("DE 123 Bäckerei, Filiale")};

ReadIdentity Read() {
    ReadIdentity read;
    read.readAt = QDateTime(QDate(2026, 11, 30), QTime(16, 45, 12), Qt::OffsetFromUTC, 3600);
    read.reader = "Virtual PCD 00 00";
    read.atr = {0x3B, 0x80, 0x80, 0x01, 0x01};
    read.protocol = 2;
    read.program = "vennik-dump";
    read.programVersion = "1.4.0";
    return read;
}

// What the index says, read back with Qt's XML reader.
struct ReadIndex {
    QString doctype;
    QStringList tableChildren;        // the Table's child elements, in order
    std::map<QString, QString> table; // text of each simple child of the Table
    QStringList columns;              // each column's name
    QStringList types;                // "Date MM/YYYY", "Numeric 0", "AlphaNumeric"
    QString from, to, delimiter, record, encapsulator;
};

// path holds the names of the open elements, the innermost last. A text is filed by its element
// and the parent of that, since a Name occurs in the Table as well as in a VariableColumn.
ReadIndex Parse(const std::string& xml) {
    ReadIndex index;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD()) {
            index.doctype = reader.text().toString().trimmed();
        } else if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            const QString parent = path.isEmpty() ? QString() : path.back();
            if (parent == "Table") {
                index.tableChildren << name;
            }
            // Besides Name and Description, the child of a VariableColumn is its type element, so
            // its name starts the entry, such as Numeric.
            if (parent == "VariableColumn" && name != "Name" && name != "Description") {
                index.types << name;
            }
            if ((name == "Accuracy" || name == "Format") && path.size() > 1 &&
                path[path.size() - 2] == "VariableColumn") {
                // Adds the detail to the type just pushed: Accuracy 2 inside Numeric makes
                // "Numeric 2". readElementText also consumes the end tag, so the name must not go
                // on path; no end element would come to take it off again.
                index.types.back() += " " + reader.readElementText();
                continue;
            }
            path << name;
        } else if (reader.isEndElement()) {
            path.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace() && !path.isEmpty()) {
            const QString text = reader.text().toString();
            const QString parent = path.size() > 1 ? path[path.size() - 2] : QString();
            if (parent == "Table") {
                index.table[path.back()] += text;
            } else if (parent == "VariableColumn" && path.back() == "Name") {
                index.columns << text;
            } else if (parent == "Range" && path.back() == "From") {
                index.from = text;
            } else if (parent == "Range" && path.back() == "To") {
                index.to = text;
            } else if (parent == "VariableLength" && path.back() == "ColumnDelimiter") {
                index.delimiter = text;
            } else if (parent == "VariableLength" && path.back() == "RecordDelimiter") {
                // Joined, as the reader may hand over the text in more than one piece; the
                // delimiter is two characters.
                index.record += text;
            } else if (parent == "VariableLength" && path.back() == "TextEncapsulator") {
                index.encapsulator = text;
            }
        }
    }
    // A parse error ends the loop as well, since atEnd is then true; here it becomes a failure.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return index;
}

// xmllint (libxml2-utils, which scripts/deps installs) takes the index as
// well-formed XML; its output, empty when it does.
QString XmllintComplaint(const std::string& xml) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        // A missing tool counts as a complaint, so the tests fail instead of passing unchecked.
        return QStringLiteral("xmllint is not installed (libxml2-utils, scripts/deps)");
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("index.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(xml.data(), static_cast<qint64>(xml.size())) !=
            static_cast<qint64>(xml.size())) {
        return QStringLiteral("cannot write ") + path;
    }
    // Closed before the start, so that xmllint finds the buffered bytes in the file.
    file.close();
    QProcess run;
    // xmllint complains on standard error, which readAll would not return without the merge.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xmllint, {QStringLiteral("--noout"), path});
    if (!run.waitForFinished(60000)) {
        return QStringLiteral("xmllint did not end");
    }
    const QString said = QString::fromUtf8(run.readAll());
    // A warning with exit code 0 is returned too and fails the comparison with an empty text.
    return run.exitCode() == 0 ? said : QStringLiteral("exit %1: ").arg(run.exitCode()) + said;
}

TEST(ExportFolder, IndexDescribesTheCsvAsItIs) {
    const struct {
        const char* currency;
        QString amountType;
    } cases[] = {{"978", "Numeric 2"}, {"392", "Numeric 0"}, {"368", "Numeric 3"}};
    // The currencies have two, no and three decimals, and only the last two columns follow them;
    // turnover and negativeTurnover stay whole numbers in the card's units.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        const ExportFolderFiles files =
            ExportFolderOf(Months(c.currency), Card, c.currency, Read());
        EXPECT_EQ(XmllintComplaint(files.index), "");
        EXPECT_EQ(files.csv, RenderMonthReportsCsv(Months(c.currency), Card));
        EXPECT_EQ(files.sidecar, ReadSidecarJson(Read()));
        const ReadIndex index = Parse(files.index);
        EXPECT_EQ(index.doctype, "<!DOCTYPE DataSet SYSTEM \"gdpdu-01-08-2002.dtd\">");
        EXPECT_EQ(index.tableChildren,
                  QStringList({"URL", "Name", "Description", "Validity", "UTF8", "DecimalSymbol",
                               "DigitGroupingSymbol", "SkipNumBytes", "VariableLength"}));
        EXPECT_EQ(index.table.at("URL"), "reports.csv");
        EXPECT_EQ(index.table.at("DecimalSymbol"), ".");
        EXPECT_EQ(index.table.at("DigitGroupingSymbol"), ",");
        EXPECT_TRUE(index.table.at("Description").contains("0A1B2C3D4E5F"));
        EXPECT_TRUE(index.table.at("Description").contains("2026-11-30T16:45:12+01:00"));
        EXPECT_TRUE(index.table.at("Description").contains("vennik-dump 1.4.0"));
        EXPECT_EQ(index.from, "01.01.2025");
        EXPECT_EQ(index.to, "31.03.2025");
        EXPECT_EQ(index.delimiter, ",");
        EXPECT_EQ(index.record, "\r\n");
        EXPECT_EQ(index.encapsulator, "\"");
        // The header row is skipped: the first byte after it is the first month's.
        const std::size_t skipped = index.table.at("SkipNumBytes").toULongLong();
        // The count includes the header's own line end, so the first line end of the CSV must
        // begin two bytes before it; a count that ran on into the first month's row would fail.
        EXPECT_EQ(files.csv.substr(0, skipped).find("\r\n"), skipped - 2);
        EXPECT_EQ(files.csv.substr(skipped, 8), "01/2025,");
        // Every column of the header row, in its order.
        const std::string header = files.csv.substr(0, skipped - 2);
        // The header's names hold no comma or quotes, so a plain split gives the columns.
        EXPECT_EQ(index.columns, QString::fromStdString(header).split(','));
        const QStringList types = {"Date MM/YYYY", "Numeric 0",    "AlphaNumeric", "Numeric 0",
                                   "Numeric 0",    "Numeric 0",    "Numeric 0",    "AlphaNumeric",
                                   "AlphaNumeric", "AlphaNumeric", "AlphaNumeric", "AlphaNumeric",
                                   "AlphaNumeric", c.amountType,   c.amountType};
        EXPECT_EQ(index.types, types);
    }
}

// No month in the period: the header row alone, skipped whole, and no
// period; a serial number with a control character stays on its line.
TEST(ExportFolder, IndexWithoutMonthsAndWithACardsControlCharacter) {
    // XML 1.0 cannot carry the characters 1B and 01, not even as references, so the index has to
    // write them as visible text.
    const ReportingCard card{"0A1B\x1B[2J\x01", "ATU1234"};
    const ExportFolderFiles files = ExportFolderOf({}, card, "978", Read());
    EXPECT_EQ(XmllintComplaint(files.index), "");
    const ReadIndex index = Parse(files.index);
    EXPECT_FALSE(index.tableChildren.contains("Validity"));
    EXPECT_EQ(index.table.at("SkipNumBytes").toULongLong(), files.csv.size());
    EXPECT_TRUE(index.table.at("Description").contains("0A1B\\x1B[2J\\x01"))
        << index.table.at("Description").toStdString();
}

// An ending .csv is replaced in capitals or small letters; a name without it gets the new ending
// added.
TEST(ExportFolder, SidecarSitsBesideTheCsv) {
    EXPECT_EQ(ReadSidecarPath("/a/months.csv"), "/a/months.read.json");
    EXPECT_EQ(ReadSidecarPath("/a/MONTHS.CSV"), "/a/MONTHS.read.json");
    EXPECT_EQ(ReadSidecarPath("/a/months"), "/a/months.read.json");
}

// Returns a text no export holds when the file cannot be opened, so a missing file is told from an
// empty one.
std::string Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

TEST(ExportFolder, WrittenIntoANewOrAnEmptyFolder) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const ExportFolderFiles files = ExportFolderOf(Months("978"), Card, "978", Read());
    // The second folder is the parent itself, which by then holds the folder made in the first
    // pass; a subfolder does not stop an export, while a file of the three names does.
    for (const QString& folder : {parent.filePath("new"), parent.path()}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_NO_THROW(WriteExportFolder(folder, files));
        EXPECT_EQ(Bytes(folder + "/reports.csv"), files.csv);
        EXPECT_EQ(Bytes(folder + "/reports.read.json"), files.sidecar);
        EXPECT_EQ(Bytes(folder + "/index.xml"), files.index);
        // A visible temporary file left behind would make a fourth.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    }
}

// A file of any of the three names refuses the whole export: it stays as it
// was and nothing else is written.
TEST(ExportFolder, AnExportThereIsNeverReplaced) {
    const ExportFolderFiles files = ExportFolderOf(Months("978"), Card, "978", Read());
    for (const char* name : {"reports.csv", "reports.read.json", "index.xml"}) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString there = folder.filePath(name);
        QFile old(there);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        try {
            WriteExportFolder(folder.path(), files);
            ADD_FAILURE() << "written over " << name;
        } catch (const FileWriteError& error) {
            // The error names the file in the way, not the folder, with the system's own text for
            // EEXIST.
            EXPECT_EQ(error.Path(), there);
            EXPECT_EQ(error.Reason(), qt_error_string(EEXIST));
        }
        EXPECT_EQ(Bytes(there), "old");
        // The folder lists the old file alone, so the other two names were either not written or
        // taken back.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    }
}

// Two ways to fail: missing/export has no parent folder, and the export does not make one, so the
// system says ENOENT; plain is a file where the folder should be, so the reason is ENOTDIR.
TEST(ExportFolder, AFolderThatCannotBeMadeIsNamed) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    QFile plain(parent.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        QString folder;
        int reason;
    } cases[] = {{parent.filePath("missing/export"), ENOENT}, {parent.filePath("plain"), ENOTDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        try {
            WriteExportFolder(c.folder, ExportFolderOf({}, Card, "978", Read()));
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.Path(), c.folder);
            EXPECT_EQ(error.Reason(), qt_error_string(c.reason));
        }
    }
}

// The disk fills while the index is written: the CSV and the sidecar
// written before it go again, and so does the folder made for them.
TEST(ExportFolder, AFailedWriteLeavesNoHalfExport) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    ExportFolderFiles files = ExportFolderOf(Months("978"), Card, "978", Read());
    // 64 KB of blanks make the index too big for the disk while the CSV and the sidecar still fit,
    // so the failure comes at the index.
    files.index.append(std::size_t{64} * 1024, ' ');
    const QString folder = disk.FilePath("export");
    try {
        WriteExportFolder(folder, files);
        ADD_FAILURE() << "64 KB written to a 16 KB disk";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Path(), folder + "/index.xml");
        EXPECT_FALSE(error.Reason().isEmpty());
    }
    // A folder that is gone also shows that no file is left in it.
    EXPECT_FALSE(QFileInfo::exists(folder));
}
} // namespace
