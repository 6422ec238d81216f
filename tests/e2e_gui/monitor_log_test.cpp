// SPDX-License-Identifier: GPL-3.0-or-later
// The card monitor's log saved for a support ticket reads like
// vennik-dump --trace on the same card: the scan of the card's reader and
// the read are the same lines, in the same order, behind the same colours.
// What differs is the viewer's own: it scans every reader and logs the
// card's arrival.

#include "DumpProcess.h"
#include "ViewerRig.h"

#include "app/card-status/MonForm.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// The dump's --trace lines for the card in the second reader.
QStringList DumpTrace() {
    const DumpResult dump = RunDump({"--trace", "--reader", "Virtual PCD 00 01"});
    EXPECT_EQ(dump.exitCode, 0);
    return dump.err.split('\n', Qt::SkipEmptyParts);
}

bool HoldsRun(const QStringList& lines, const QStringList& run) {
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

class MonitorLog : public ViewerRig {};
} // namespace

TEST_F(MonitorLog, SavedLogHoldsTheDumpTraceOfTheSameCard) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    const QStringList trace = DumpTrace();

    Start({"-M"});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath("support.txt");
    windows->MonForm().SaveLogTo(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList saved = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);

    // The scan of the card's reader, then the read from the status on.
    const auto scan = std::find(trace.begin(), trace.end(), "[maroon] Teste Lesegerät ");
    const auto read = std::find(trace.begin(), trace.end(), "[blue] QOR-Status");
    ASSERT_NE(scan, trace.end()) << trace.join('\n').toStdString();
    ASSERT_TRUE(scan < read && read != trace.end()) << trace.join('\n').toStdString();
    const QStringList scanLines(scan, read);
    const QStringList readLines(read, trace.end());
    EXPECT_TRUE(HoldsRun(saved, scanLines)) << "saved:\n"
                                            << saved.join('\n').toStdString() << "\ndump:\n"
                                            << trace.join('\n').toStdString();
    EXPECT_TRUE(HoldsRun(saved, readLines)) << "saved:\n"
                                            << saved.join('\n').toStdString() << "\ndump:\n"
                                            << trace.join('\n').toStdString();
    EXPECT_GT(readLines.size(), 10);
    EXPECT_TRUE(ReportedErrors().empty());
}
