// SPDX-License-Identifier: GPL-3.0-or-later
// What vennik-dump's outputs say of what made them, on the rig: the JSON's
// "read" object, the text's header lines and the CSV folder's sidecar give
// the read's own time (the one its read file keeps), the reader, ATR and
// protocol, the program and its version, and for an opened file its name
// and digest; for the demo card over T=1 and T=0 and for its read file.
// --csv-dir writes the CSV, its sidecar and an index.xml that xmllint
// takes, never over an export already there.

#include "DumpRig.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int OutputNotWritten = 8;

QJsonObject FileObject(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The version `vennik-dump --version` names.
QString DumpVersion() {
    return RunDump({"--version"}).out.trimmed().section(' ', 1);
}

// xmllint's word on path: empty when it parses.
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

TEST_F(DumpRig, EveryOutputSaysWhatMadeIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString version = DumpVersion();
    ASSERT_FALSE(version.isEmpty());
    const struct {
        const char* name;
        bool t0;
        bool opened; // the outputs of the read's file, not of the card
    } cases[] = {{"card T=1", false, false}, {"card T=0", true, false}, {"file", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimCard card("demo.json", SimCard::FirstReaderPort,
                     c.t0 ? QStringList{"--t0"} : QStringList{});
        WaitForCard(card);
        // Each read of the card is saved beside its output, so its own
        // time of reading is known; a file's outputs all come from one file.
        const QString saved = folder.filePath(QString("%1.vennik").arg(c.name));
        if (c.opened) {
            ASSERT_EQ(RunDump({"--save", saved}).exitCode, 0);
            card.Quit();
            ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        }
        int runs = 0;
        const auto run = [&](const QStringList& output, QString& file) {
            file =
                c.opened ? saved : folder.filePath(QString("%1 %2.vennik").arg(c.name).arg(++runs));
            return RunDump((c.opened ? QStringList{"--open", saved} : QStringList{"--save", file}) +
                           output);
        };
        QString jsonFile;
        QString textFile;
        QString csvFile;
        const QString csvFolder = folder.filePath(QString("%1 csv").arg(c.name));
        const DumpResult json = run({"--json", "--months"}, jsonFile);
        const DumpResult text = run({"--months"}, textFile);
        const DumpResult written = run({"--csv-dir", csvFolder}, csvFile);
        if (!c.opened) {
            card.Quit();
            ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        }
        const QJsonObject file = FileObject(jsonFile);
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_EQ(written.out, "");

        const QJsonObject read = ParseJson(json).value("read").toObject();
        EXPECT_EQ(read.value("readAt").toString(), file.value("readAt").toString())
            << "the read's own time, as its file keeps it";
        EXPECT_TRUE(
            QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)$")
                .match(read.value("readAt").toString())
                .hasMatch())
            << read.value("readAt").toString().toStdString();
        EXPECT_EQ(read.value("reader").toString(), FirstReader);
        EXPECT_EQ(read.value("atr").toString(), file.value("atr").toString());
        EXPECT_EQ(read.value("protocol").toString(), c.t0 ? "T=0" : "T=1");
        EXPECT_EQ(read.value("program").toString(), "vennik-dump");
        EXPECT_EQ(read.value("programVersion").toString(), version);
        EXPECT_EQ(read.contains("readFile"), c.opened);
        if (c.opened) {
            EXPECT_EQ(read.value("readFile").toObject().value("name").toString(), saved);
            EXPECT_EQ(read.value("readFile").toObject().value("sha256").toString(),
                      file.value("sha256").toString());
        }
        EXPECT_TRUE(text.out.contains(
            "\nRead at: " + FileObject(textFile).value("readAt").toString() + "\n"))
            << text.out.left(400).toStdString();
        EXPECT_TRUE(text.out.contains("\nProgram: vennik-dump " + version + "\n"))
            << text.out.left(400).toStdString();
        // The CSV's sidecar holds the same object, of its own read.
        QJsonObject csvRead = read;
        csvRead["readAt"] = FileObject(csvFile).value("readAt");
        EXPECT_EQ(FileObject(csvFolder + "/reports.read.json").value("read").toObject(), csvRead);
        EXPECT_EQ(XmllintComplaint(csvFolder + "/index.xml"), "");
    }
}

// The folder's CSV is --csv's output for the same period; a second export
// into the folder is refused and leaves the first as it was; a folder that
// cannot be made is named with its reason. Each failure ends with exit code
// 8 and prints nothing.
TEST_F(DumpRig, CsvDirWritesTheCsvBesideItsIndexAndNeverOverIt) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath("audit 2024");
    const DumpResult csv = RunDump({"--csv", "--from", "11/2024", "--to", "12/2024"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const DumpResult written = RunDump({"--csv-dir", out, "--from", "11/2024", "--to", "12/2024"});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, csv.err);
    EXPECT_EQ(QString::fromUtf8(FileBytes(out + "/reports.csv")), csv.out);
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              QStringList({"index.xml", "reports.csv", "reports.read.json"}));
    EXPECT_EQ(XmllintComplaint(out + "/index.xml"), "");
    const QByteArray index = FileBytes(out + "/index.xml");
    EXPECT_TRUE(index.contains("<From>01.11.2024</From>")) << index.toStdString();
    EXPECT_TRUE(index.contains("<To>31.12.2024</To>")) << index.toStdString();

    const QByteArray firstCsv = FileBytes(out + "/reports.csv");
    const DumpResult again = RunDump({"--csv-dir", out});
    EXPECT_EQ(again.exitCode, OutputNotWritten);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.err.toStdString(),
              "vennik-dump: cannot write " + out.toStdString() + "/reports.csv: File exists\n");
    EXPECT_EQ(FileBytes(out + "/reports.csv"), firstCsv);

    const QString missing = folder.filePath("missing/audit");
    const DumpResult unmade = RunDump({"--csv-dir", missing});
    EXPECT_EQ(unmade.exitCode, OutputNotWritten);
    EXPECT_EQ(unmade.err.toStdString(), "vennik-dump: cannot write " + missing.toStdString() +
                                            ": No such file or directory\n");
}
} // namespace
