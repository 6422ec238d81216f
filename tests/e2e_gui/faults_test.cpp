// SPDX-License-Identifier: GPL-3.0-or-later
// Faults the viewer meets with real cards and readers, on the rig: the card
// pulled before each command of a read, pcscd stopped and started again under
// the running viewer, and many insert and remove cycles in a row.

#include "ViewerRig.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "card/CardMonitorLog.h"
#include "data/tree/ElementTree.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <malloc.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VENNIK_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VENNIK_SANITIZER_HEAP 1
#endif
#endif
#ifndef VENNIK_SANITIZER_HEAP
#define VENNIK_SANITIZER_HEAP 0
#endif
#if VENNIK_SANITIZER_HEAP
// From the sanitizer runtime; g++ ships no header declaring it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

const int MonthCount = 5;
// Commands of a full read of the demo card, scan included: the select, three
// data objects, the key record (four), the certificate (six), the months and
// their report.
const int FullReadCommands = 16;

const char* const DemoTaxPayer = "DE 123/456/78901 Bäckerei Müller-123";

int CommandCount(const SimCard& card) {
    int count = 0;
    for (const QString& line : card.Log().split('\n', Qt::SkipEmptyParts)) {
        count += line.startsWith('#') ? 0 : 1;
    }
    return count;
}

// User and system time of the whole process, all threads.
std::chrono::microseconds ProcessCpuTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Heap bytes in use. A sanitizer brings its own allocator, which malloc's
// statistics do not see, and under AddressSanitizer freed blocks wait in its
// quarantine (up to 256 MiB) and count in the resident size; so the
// sanitizer's own figure of live allocations is taken instead.
std::size_t HeapInUse() {
#if VENNIK_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

class FaultViewer : public ViewerRig {
protected:
    // The notice is up and no card event, read or debounce is left to run:
    // a debounce started by the scan may still lead to a read that fails.
    bool WaitForNotice(QWidget& notice) {
        return WaitUntilSettled() &&
               WaitUntil([&] { return notice.isVisible(); }, std::chrono::seconds(30)) &&
               WaitUntilSettled();
    }

    void ExpectCleared(QWidget& notice) {
        TMainForm& main = Main();
        EXPECT_TRUE(notice.isVisible());
        EXPECT_FALSE(windows->CardInit().isVisible());
        EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount);
        EXPECT_TRUE(main.View().MonthsSummary().empty());
        EXPECT_TRUE(main.View().CertificateBytes().empty());
        EXPECT_TRUE(main.TaxIdLabel()->FullText().isEmpty())
            << main.TaxIdLabel()->FullText().toStdString();
        EXPECT_FALSE(main.Zertifikat1()->menuAction()->isVisible());
        // From another node, so the selection changes even when the node
        // was selected before. The panel holds the node's name alone: with
        // an empty value line once a read or removal cleared the store, or
        // without one when no read of a card was ever begun.
        Select(0);
        EXPECT_EQ(Select(1).trimmed(), QStringLiteral("Seriennummer:"));
    }

    void ExpectReadFully() {
        TMainForm& main = Main();
        EXPECT_FALSE(windows->CardRemErr().isVisible());
        EXPECT_FALSE(windows->KomErr().isVisible());
        EXPECT_FALSE(windows->CardInit().isVisible());
        EXPECT_EQ(NodeCount(*main.QOR_Elements()), DesignNodeCount + MonthCount);
        EXPECT_EQ(main.TaxIdLabel()->FullText(), QString::fromUtf8(DemoTaxPayer));
        EXPECT_TRUE(main.Zertifikat1()->menuAction()->isVisible());
    }

    // The viewer started on a card that swaps itself once: after the swap and
    // whatever it set off, the window shows one complete read of the card.
    void ExpectOneCompleteReadAfterTheSwap(SimCard& card);

    // Card back in: the notice goes and the card is read completely.
    bool WaitForReadAfterInsertion() {
        return WaitUntil([&] { return !windows->CardRemErr().isVisible(); },
                         std::chrono::seconds(30)) &&
               WaitForReadCard();
    }
};

class FaultCardPulled : public FaultViewer, public testing::WithParamInterface<int> {};
class FaultCardSwapped : public FaultViewer, public testing::WithParamInterface<int> {};

QByteArray DemoCertificate() {
    QFile file(SimCard::ProfilePath("demo-cert.der"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator has been out of the reader and is back in.
bool SwappedAndBack(const SimCard& card) {
    const QString log = card.Log();
    return log.contains("# removed") && log.count("# inserted") == 2;
}

} // namespace

TEST_F(FaultViewer, FullReadOfTheDemoCardSendsTheCommandsTheTableCovers) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    ExpectReadFully();
    EXPECT_EQ(CommandCount(card), FullReadCommands) << card.Log().toStdString();
}

TEST_P(FaultCardPulled, NoticeShownDataClearedAndTheNextInsertionReadsFully) {
    const int position = GetParam();
    {
        SimCard pulled("demo.json", SimCard::SecondReaderPort,
                       {"--remove-at", QString::number(position)});
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << pulled.Output().toStdString();
        Start({});
        // Pulled at the scan's select, the card was never found: the user
        // sees the communication error, as when starting without a card,
        // or, where the watch saw the card before it went, its removal.
        // Never both: the removal notice takes the error's place.
        const auto notice = [&]() -> QWidget& {
            if (position == 1 && !windows->CardRemErr().isVisible()) {
                return windows->KomErr();
            }
            return windows->CardRemErr();
        };
        ASSERT_TRUE(WaitUntilSettled());
        ASSERT_TRUE(WaitUntil(
            [&] { return windows->KomErr().isVisible() || windows->CardRemErr().isVisible(); },
            std::chrono::seconds(30)));
        ASSERT_TRUE(WaitForNotice(notice())) << pulled.Log().toStdString();
        EXPECT_NE(windows->KomErr().isVisible(), windows->CardRemErr().isVisible());
        EXPECT_EQ(CommandCount(pulled), position) << pulled.Log().toStdString();
        ExpectCleared(notice());
    }
    // The simulator pulls at the same position on every insertion; a second
    // one, without --remove-at, is the card put back.
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitForReadAfterInsertion()) << card.Log().toStdString();
    ExpectReadFully();
    EXPECT_EQ(CommandCount(card), FullReadCommands) << card.Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FaultCardPulled, testing::Range(1, FullReadCommands + 1));

void FaultViewer::ExpectOneCompleteReadAfterTheSwap(SimCard& card) {
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitUntil([&] { return SwappedAndBack(card); }, std::chrono::seconds(30)))
        << card.Log().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitForReadCard()) << card.Log().toStdString() << "\n"
                                   << windows->MonForm().Mess()->toPlainText().toStdString();
    ExpectReadFully();
    const std::string& certificate = Main().View().CertificateBytes();
    EXPECT_EQ(QByteArray(certificate.data(), static_cast<qsizetype>(certificate.size())),
              DemoCertificate());
}

// The card pulled and put back before a command of the read, usually faster
// than pcscd polls: the commands after it fail, and the viewer reads the card
// in the reader again by itself. Whether pcscd noticed the swap or not, and
// whenever its report of the card that is back came, the window ends showing
// one complete read of it, nothing doubled.
TEST_P(FaultCardSwapped, TheWindowEndsShowingOneCompleteRead) {
    SimCard card("demo.json", SimCard::SecondReaderPort,
                 {"--swap-at", QString::number(GetParam())});
    ExpectOneCompleteReadAfterTheSwap(card);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FaultCardSwapped, testing::Range(1, FullReadCommands + 1));

// A slow card swapped in the middle of its read: the card-ready of the new
// insertion may come while the read still runs. It is not read inside that
// read, and what the window ends with is the card's, once.
TEST_F(FaultViewer, SwapDuringASlowReadGivesOneFreshRead) {
    SimCard card("demo.json", SimCard::SecondReaderPort, {"--swap-at", "8", "--delay-ms", "150"});
    ExpectOneCompleteReadAfterTheSwap(card);
}

int Answerless(const SimCard& card) {
    return static_cast<int>(card.Log().count(QStringLiteral("# no answer")));
}

// A card that fails the same command every time (no answer at all, while it
// stays in the reader): the viewer reads it again once by itself, in case
// the card was swapped faster than pcscd looks, then shows the failed read,
// nothing of the card, and stays idle until the card is pulled and inserted.
TEST_F(FaultViewer, CardFailingTheSameCommandEndsInOneFailedReadAndStaysIdle) {
    SimCard card("demo.json", SimCard::SecondReaderPort, {"--mute", "B0"});
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitUntil([&] { return Answerless(card) >= 1; }, std::chrono::seconds(30)))
        << card.Log().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    ASSERT_TRUE(WaitUntilSettled());
    const int commands = CommandCount(card);
    const int failures = Answerless(card);
    RecordProperty("reads_failed", failures);
    // Idle: no removal notice, no progress dialog, not one command more.
    ProcessEventsFor(std::chrono::seconds(3));
    EXPECT_EQ(CommandCount(card), commands) << card.Log().toStdString();
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    ExpectCleared(windows->KomErr());

    card.Remove();
    ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    card.Insert();
    ASSERT_TRUE(WaitUntil([&] { return Answerless(card) > failures; }, std::chrono::seconds(30)))
        << card.Log().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(WaitUntil([&] { return windows->KomErr().isVisible(); }));
    ExpectCleared(windows->KomErr());
}

// pcscd is started again even when an assertion ends the test early, so the
// tests after it still have their readers.
struct PcscdBackAtEnd {
    bool stopped = false;
    ~PcscdBackAtEnd() {
        if (stopped) {
            StartPcscd();
        }
    }
};

TEST_F(FaultViewer, PcscdRestartLeavesNoBusyLoopAndTheCardIsReadAgain) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();

    PcscdBackAtEnd pcscd;
    pcscd.stopped = StopPcscd();
    ASSERT_TRUE(pcscd.stopped);
    // The watcher retries the service while it is away, pausing between tries.
    ProcessEventsFor(std::chrono::milliseconds(500));
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = ProcessCpuTime();
    ProcessEventsFor(std::chrono::seconds(3));
    const double cpuShare =
        static_cast<double>((ProcessCpuTime() - cpuStart).count()) /
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - wallStart)
                                .count());
    EXPECT_LT(cpuShare, 0.3) << "CPU share of one core while pcscd is down";
    RecordProperty("cpu_percent_while_pcscd_down", static_cast<int>(cpuShare * 100));
    // The card is still in the reader: its data stays, without a notice.
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    EXPECT_FALSE(windows->KomErr().isVisible());
    EXPECT_FALSE(windows->CardInit().isVisible());
    EXPECT_EQ(Main().TaxIdLabel()->FullText(), QString::fromUtf8(DemoTaxPayer));

    ASSERT_TRUE(StartPcscd());
    pcscd.stopped = false;
    // The simulator connects again once vpcd listens: the watcher's new
    // context sees the card as new, and the viewer reads it again in full.
    const bool readAgain = WaitUntil([&] { return CommandCount(card) >= 2 * FullReadCommands; },
                                     std::chrono::seconds(15));
    ASSERT_TRUE(readAgain) << card.Log().toStdString();
    ASSERT_TRUE(WaitForReadCard());
    ExpectReadFully();
}

// 50 cycles in the test run; VENNIK_LONG_RUN_CYCLES=500 for the long run.
TEST_F(FaultViewer, InsertRemoveCyclesReadEveryTimeAndTheHeapLevelsOff) {
    const int cycles = qEnvironmentVariableIntValue("VENNIK_LONG_RUN_CYCLES") > 0
                           ? qEnvironmentVariableIntValue("VENNIK_LONG_RUN_CYCLES")
                           : 50;
    // The heap is compared with its level once the run has warmed up and the
    // monitor log has reached the length it is trimmed at: how many reads
    // that takes depends on how the watch's reports fell, so the level is
    // taken at the first cycle after both.
    const int warmUp = cycles >= 100 ? 50 : 10;
    int settled = 0;
    // The trim runs before each line, so the log exceeds its limit by at
    // most the newest line; no monitor line of the demo card is this long.
    const std::size_t logLimit = CardMonitorLog::MaxLength + 1000;
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    std::size_t settledBytes = 0;
    std::size_t longestLog = 0;
    // Each read adds thousands of characters to the log until it reaches
    // its limit; from then on the trim keeps its length from growing. Where
    // in the limit's last few thousand characters a cycle ends depends on
    // which lines the trim took, so the growth stopping is what tells.
    std::size_t previousLength = 0;
    bool logTrimmed = false;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // On a loaded machine the restarted watch may report the card only
        // after the debounce ran out, which rightly starts a second read;
        // let it finish so the removal below meets a settled viewer.
        ASSERT_TRUE(WaitUntilSettled());
        card.Remove();
        ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }))
            << "KomErr " << windows->KomErr().isVisible() << "\n"
            << windows->MonForm().Mess()->toPlainText().right(3000).toStdString();
        ASSERT_TRUE(Main().View().MonthsSummary().empty());
        card.Insert();
        ASSERT_TRUE(WaitForReadAfterInsertion());
        ASSERT_EQ(Main().TaxIdLabel()->FullText(), QString::fromUtf8(DemoTaxPayer));
        ASSERT_EQ(NodeCount(*Main().QOR_Elements()), DesignNodeCount + MonthCount);
        const std::size_t length = windows->MonForm().TextLength();
        longestLog = std::max(longestLog, length);
        ASSERT_LE(length, logLimit);
        logTrimmed = logTrimmed || (cycle > 1 && length <= previousLength);
        previousLength = length;
        if (settled == 0 && cycle >= warmUp && logTrimmed) {
            settled = cycle;
            settledBytes = HeapInUse();
        }
    }
    const std::size_t finalBytes = HeapInUse();
    ASSERT_GT(settled, 0) << "the log never reached its limit; longest " << longestLog;
    ASSERT_LE(settled, cycles - cycles / 2) << "too few cycles left after the log's limit";
    // Generous: a leak of a read's worth per cycle would still show.
    EXPECT_LT(finalBytes, settledBytes + settledBytes / 10)
        << "heap " << settledBytes << " bytes at cycle " << settled << ", " << finalBytes << " at "
        << cycles;
    // The log reached its limit: the trim was exercised, not just never needed.
    EXPECT_TRUE(logTrimmed);
    RecordProperty("cycles", cycles);
    RecordProperty("settled_cycle", settled);
    RecordProperty("heap_bytes_settled", static_cast<int>(settledBytes));
    RecordProperty("heap_bytes_final", static_cast<int>(finalBytes));
    RecordProperty("longest_log_chars", static_cast<int>(longestLog));
    std::printf("cycles %d: heap %zu bytes at cycle %d, %zu at the end; longest log %zu chars\n",
                cycles, settledBytes, settled, finalBytes, longestLog);
}
