// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview's export of the demo card read as an insertion reads
// it: "Exportieren…" with the folder for audit software chosen writes the
// CSV, its sidecar and an index.xml that xmllint takes, never over an
// export already there; every export says what made it, the card's read at
// the time its read file would keep, a read file by its name and digest.

#include "DemoCardRun.h"

#include "app/overview/MonthOverviewWindow.h"
#include "data/export/CsvExport.h"
#include "data/export/MonthReportsCsv.h"
#include "data/keep/SavedRead.h"
#include "data/store/FileWriting.h"
#include "util/HexText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

namespace {
// Answers the export dialog once it runs as a user would: the filter
// numbered filter chosen from its list, name typed in folder, confirmed.
void ChooseInExportDialog(const QString& folder, const QString& name, int filter) {
    QTimer::singleShot(0, [folder, name, filter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* types = dialog != nullptr
                          ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))
                          : nullptr;
        auto* typed = dialog != nullptr
                          ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                          : nullptr;
        if (types == nullptr || typed == nullptr || filter >= types->count()) {
            ADD_FAILURE() << "no export dialog with filter " << filter;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        dialog->setDirectory(folder);
        types->setCurrentIndex(filter);
        // What a click in the list emits.
        emit types->activated(filter);
        emit types->textActivated(types->itemText(filter));
        typed->setText(name);
        static_cast<QDialog*>(dialog)->accept();
    });
}

std::string Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

QJsonObject ReadObject(const std::string& json) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object()["read"].toObject();
}

QString XmllintComplaint(const QString& path) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        return QStringLiteral("xmllint is not installed (libxml2-utils, scripts/deps)");
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xmllint, {QStringLiteral("--noout"), path});
    if (!run.waitForFinished(60000)) {
        return QStringLiteral("xmllint did not end");
    }
    return run.exitCode() == 0
               ? QString::fromUtf8(run.readAll())
               : QStringLiteral("exit %1: ").arg(run.exitCode()) + QString::fromUtf8(run.readAll());
}

TEST(OverviewExport, AFolderForAuditSoftwareFromTheDialog) {
    DemoCardRun demo;
    demo.ReadCard();
    MonthOverviewWindow& overview = *demo.main.MonthOverview();
    overview.Open();
    ASSERT_FALSE(overview.Reports().empty());
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());

    ChooseInExportDialog(parent.path(), QStringLiteral("audit"), 2);
    overview.ExportButton()->click();
    const QString folder = parent.filePath(QStringLiteral("audit"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"index.xml", "reports.csv", "reports.read.json"}));
    const CardData& data = demo.main.View().Data();
    const ReportingCard card{data.SerialNumber, data.TaxPayerId};
    EXPECT_EQ(Bytes(folder + "/reports.csv"),
              RenderMonthReportsCsv(overview.PeriodReports(), card));
    EXPECT_EQ(XmllintComplaint(folder + "/index.xml"), "");
    EXPECT_NE(Bytes(folder + "/index.xml").find("<URL>reports.csv</URL>"), std::string::npos);

    // What made it: the viewer, and the card's read as its read file keeps it.
    const ExchangeRecord& record = demo.main.Session().Card().Record();
    const SavedRead kept = KeptRead(record, Language::German, "vennik");
    const QJsonObject read = ReadObject(Bytes(folder + "/reports.read.json"));
    EXPECT_EQ(read["readAt"].toString(), kept.readAt.toString(Qt::ISODate));
    EXPECT_EQ(read["reader"].toString(), "Virtual PCD 00 00");
    EXPECT_EQ(read["atr"].toString().toStdString(),
              BytesToHexText(std::string(kept.atr.begin(), kept.atr.end())));
    EXPECT_EQ(read["protocol"].toString(), "T=1");
    EXPECT_EQ(read["program"].toString(), "vennik");
    EXPECT_FALSE(read.contains("readFile"));

    // An export already there stays as it was.
    const std::string index = Bytes(folder + "/index.xml");
    try {
        overview.ExportFolderTo(folder);
        ADD_FAILURE() << "written over the export";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), qt_error_string(EEXIST));
    }
    EXPECT_EQ(Bytes(folder + "/index.xml"), index);
}

// A read file shown: its exports name it with its digest, and the time of
// reading is the file's, not the time it was opened.
TEST(OverviewExport, ExportsOfAReadFileNameTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("demo.vennik"));
    {
        DemoCardRun demo;
        demo.ReadCard();
        AnswerFileDialog(folder.path(), QStringLiteral("demo.vennik"));
        demo.main.LesungSpeichern1()->trigger();
    }
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject file = QJsonDocument::fromJson(saved.readAll()).object();
    DemoCardRun empty(false);
    ASSERT_TRUE(empty.main.OpenReadFile(path));
    MonthOverviewWindow& overview = *empty.main.MonthOverview();
    overview.Open();
    ASSERT_FALSE(overview.Reports().empty());
    ASSERT_NO_THROW(overview.ExportTo(folder.filePath(QStringLiteral("months.json"))));
    ASSERT_NO_THROW(overview.ExportTo(folder.filePath(QStringLiteral("months.csv"))));
    ASSERT_NO_THROW(overview.ExportFolderTo(folder.filePath(QStringLiteral("audit"))));
    for (const char* written : {"months.json", "months.read.json", "audit/reports.read.json"}) {
        SCOPED_TRACE(written);
        const QJsonObject read = ReadObject(Bytes(folder.filePath(written)));
        EXPECT_EQ(read["readAt"].toString(), file["readAt"].toString());
        EXPECT_EQ(read["reader"].toString(), file["reader"].toString());
        EXPECT_EQ(read["atr"].toString(), file["atr"].toString());
        EXPECT_EQ(read["program"].toString(), "vennik");
        EXPECT_EQ(read["readFile"].toObject()["name"].toString(), QDir::toNativeSeparators(path));
        EXPECT_EQ(read["readFile"].toObject()["sha256"].toString(), file["sha256"].toString());
    }
}
} // namespace
