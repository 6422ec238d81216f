// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei → Vergleichen mit…" on the rig: the demo card at one visit kept by
// vennik-dump --save, November's turnover one minor unit less then; at the
// next the viewer reads the card, fetches every month's report from it and
// compares it with the file: the window flags the changed closed month.

#include "FileDialogAnswer.h"
#include "ViewerRig.h"

#include "app/compare/ComparisonWindow.h"
#include "app/main-window/MainForm.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The demo card's profile with November's first turnover one unit less, in
// folder; returns its path.
QString ChangedDemoProfile(const QTemporaryDir& folder) {
    QFile demo(SimCard::ProfilePath("demo.json"));
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    QJsonObject profile = QJsonDocument::fromJson(demo.readAll()).object();
    // The changed profile is written to the temporary folder, away from demo-cert.der, so it names
    // the certificate by the path ProfilePath gives.
    profile["certificate"] = QJsonObject{{"file", SimCard::ProfilePath("demo-cert.der")}};
    QJsonArray months = profile["months"].toArray();
    QJsonObject november = months[1].toObject();
    QJsonArray vat = november["vat"].toArray();
    QJsonObject container = vat[0].toObject();
    container["turnover"] = "00001610019";
    // Qt's toArray() and toObject() return copies, so each changed level is put back into the one
    // around it, from the inside out. Without any one of these assignments the written profile
    // would still hold the old turnover.
    vat[0] = container;
    november["vat"] = vat;
    months[1] = november;
    profile["months"] = months;
    const QString path = folder.filePath(QStringLiteral("changed.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(profile).toJson());
    // Going out of scope closes the file and flushes it, so the profile is complete on disk before
    // a simulator is given its path.
    return path;
}

// Counts the log lines that begin with 80 42. The newline in the pattern keeps the same bytes
// further along a line from counting; a match on the log's very first line would not count either.
int ReportCommands(const SimCard& card) {
    return static_cast<int>(card.Log().count(QStringLiteral("\n80 42 ")));
}

TEST_F(ViewerRig, CompareWithFlagsTheClosedMonthChangedSinceTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString older = folder.filePath(QStringLiteral("older.vennik"));
    {
        SimCard before(ChangedDemoProfile(folder), SimCard::SecondReaderPort);
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << before.Output().toStdString();
        QProcess dump;
        dump.start(QStringLiteral(VENNIK_DUMP), {QStringLiteral("--save"), older});
        ASSERT_TRUE(dump.waitForFinished(60000));
        ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        // Both simulators use the same reader port. Waiting until the reader is empty ensures that
        // the next wait for a card is met by the unchanged card, not by this one still being
        // reported.
        before.Quit();
        ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    }

    auto card = std::make_unique<SimCard>("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card->Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card->Output().toStdString();
    // Taken after the read has finished, so that reports fetched by the read itself are left out
    // of the difference checked below.
    const int readReports = ReportCommands(*card);
    // Set up before the trigger, because the counts and the window are checked straight after
    // trigger() returns, with no further wait.
    AnswerFileDialog(folder.path(), QStringLiteral("older.vennik"));
    Main().Vergleichen1()->trigger();
    EXPECT_EQ(ReportCommands(*card), readReports + 5) << "each of the five months asked once";

    ComparisonWindow& window = *Main().Comparison();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.OlderLabel()->text().startsWith(QStringLiteral("Ältere Lesung: ") + older))
        << window.OlderLabel()->text().toStdString();
    EXPECT_TRUE(window.NewerLabel()->text().startsWith(
        QStringLiteral("Neuere Lesung: Karte im Leser, gelesen am ")))
        << window.NewerLabel()->text().toStdString();
    EXPECT_TRUE(window.NewerLabel()->text().endsWith(QStringLiteral(", Leser ") + SecondReader));
    // An assertion rather than an expectation: the next line indexes the first finding, which must
    // exist.
    ASSERT_EQ(window.Findings().size(), 1U);
    const Finding& finding = window.Findings()[0];
    EXPECT_EQ(finding.kind, FindingKind::BookedMonthChanged);
    EXPECT_EQ(finding.severity, FindingSeverity::Severe);
    EXPECT_EQ(finding.month, "11/2024");
    EXPECT_EQ(finding.older, "00001610019");
    EXPECT_EQ(finding.newer, "00001610020");
    QTableWidget& table = *window.Table();
    ASSERT_EQ(table.rowCount(), 1);
    // The label counts turnovers from one: the changed entry vat[0] appears as "Umsatz 1".
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("11/2024, Umsatz 1"));
    Screenshot(window, "comparison.png");
}

} // namespace
