// SPDX-License-Identifier: GPL-3.0-or-later
// TPCSCConnector against the real pcscd, the vpcd readers and the virtual card.

#include "card/PCSCConnector.h"

#include "ExclusiveHolder.h"
#include "RigControl.h"
#include "SimCard.h"
#include "Waits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The simulator's plain QOR card: a profile without fields.
QString QorCardProfile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath("qor.json");
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.write("{}");
    }
    return path;
}
const std::string FirstReader = "Virtual PCD 00 00";
const std::string SecondReader = "Virtual PCD 00 01";
const Bytes SelectQor = {0x00, 0xA4, 0x04, 0x00, 0x08, 0xD2, 0x76,
                         0x00, 0x01, 0x48, 0x51, 0x4F, 0x52};

// What the connector's events did, seen from the UI thread.
struct EventLog {
    int inserted = 0;
    int removed = 0;
    bool allOnUiThread = true;
    bool senderWasConnector = true;
    bool atrEmptyOnRemoval = true;
    bool protocolClearedOnRemoval = true;
};

std::chrono::nanoseconds ProcessCpuTime() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

class ConnectorTest : public testing::Test {
protected:
    void SetUp() override {
        if (!OnRig()) {
            GTEST_SKIP() << "not running under scripts/rig";
        }
        // pcscd notices a card of the previous test leaving only after a while.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
        connector_ = std::make_unique<TPCSCConnector>();
        Record(*connector_);
    }

    void Record(TPCSCConnector& connector) {
        TPCSCConnector* const self = &connector;
        connector.SetOnCardInserted([this, self](CardConnector* sender) {
            ++events_.inserted;
            Check(self, sender);
        });
        connector.SetOnCardRemoved([this, self](CardConnector* sender) {
            ++events_.removed;
            Check(self, sender);
            events_.atrEmptyOnRemoval = events_.atrEmptyOnRemoval && self->AttrCardATR().empty();
            events_.protocolClearedOnRemoval =
                events_.protocolClearedOnRemoval && self->AttrProtocol() == 0;
        });
    }

    void Check(TPCSCConnector* self, CardConnector* sender) {
        events_.allOnUiThread = events_.allOnUiThread &&
                                QThread::currentThread() == QCoreApplication::instance()->thread();
        events_.senderWasConnector = events_.senderWasConnector && sender == self;
    }

    // Lists the readers and watches the given one.
    void Watch(int readerIndex) {
        ASSERT_TRUE(connector_->ListReaders());
        connector_->SetUseReaderNum(readerIndex);
        ASSERT_TRUE(connector_->StartWatch());
    }

    bool WaitInserted(int count) {
        return WaitUntil([&] { return events_.inserted >= count; });
    }

    std::unique_ptr<TPCSCConnector> connector_;
    EventLog events_;
};

TEST_F(ConnectorTest, ListsBothVirtualReadersInOrder) {
    EXPECT_EQ(connector_->UseReaderNum(), -1);
    ASSERT_TRUE(connector_->ListReaders());
    EXPECT_EQ(connector_->ReaderList(), (std::vector<std::string>{FirstReader, SecondReader}));
    EXPECT_EQ(connector_->NumReaders(), 2);
}

TEST_F(ConnectorTest, WatchRunsWithoutASelectedReader) {
    ASSERT_TRUE(connector_->ListReaders());
    EXPECT_TRUE(connector_->StartWatch());
    connector_->SetUseReaderNum(2);
    EXPECT_EQ(connector_->UseReaderNum(), -1);
    EXPECT_TRUE(connector_->Watching());
    EXPECT_FALSE(connector_->ConnectCard());
    EXPECT_EQ(connector_->CurrentReaders(), (std::vector<std::string>{FirstReader, SecondReader}));
}

TEST_F(ConnectorTest, CardInWatchedReaderFiresInsertedOnceOnUiThread) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1)) << card.Output().toStdString();
    ProcessEventsFor(1500ms);
    EXPECT_EQ(events_.inserted, 1);
    EXPECT_EQ(events_.removed, 0);
    EXPECT_TRUE(events_.allOnUiThread);
    EXPECT_TRUE(events_.senderWasConnector);
}

// What the listing saw in the other readers is no insertion: the scan that
// listed them looked at their cards.
TEST_F(ConnectorTest, CardSittingInAnotherReaderAtTheListingIsNoInsertion) {
    SimCard card(QorCardProfile(), SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    Watch(1);
    ASSERT_TRUE(WaitUntil([&] { return WatchCaughtUp(*connector_); }));
    EXPECT_EQ(events_.inserted, 0);
    EXPECT_FALSE(connector_->ConnectCard());
    EXPECT_TRUE(connector_->AttrCardATR().empty());
}

// While the selected reader holds no card, a card arriving in any reader is
// announced, naming its reader; while it holds one, the others are quiet.
TEST_F(ConnectorTest, CardInsertedIntoAnotherReaderIsAnnouncedOnlyWhileTheSelectedIsEmpty) {
    Watch(1);
    ASSERT_TRUE(WaitUntil([&] { return WatchCaughtUp(*connector_); }));
    auto other = std::make_unique<SimCard>(QorCardProfile(), SimCard::FirstReaderPort);
    ASSERT_TRUE(WaitInserted(1)) << other->Output().toStdString();
    EXPECT_EQ(connector_->EventReader(), FirstReader);
    EXPECT_FALSE(connector_->ConnectCard());
    other.reset();
    ASSERT_TRUE(BlockUntilCardState(FirstReader, false));

    SimCard selected(QorCardProfile(), SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitInserted(2)) << selected.Output().toStdString();
    EXPECT_EQ(connector_->EventReader(), SecondReader);
    SimCard again(QorCardProfile(), SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true));
    ASSERT_TRUE(WaitUntil([&] { return WatchCaughtUp(*connector_); }));
    EXPECT_EQ(events_.inserted, 2);
    EXPECT_EQ(events_.removed, 0);
}

// Another program holding the card alone: the connection is refused as in
// use, and once it lets go the card is announced, though it never left.
TEST_F(ConnectorTest, CardHeldByAnotherProgramIsAnnouncedWhenLetGo) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    ExclusiveHolder holder(SecondReader.c_str());
    ASSERT_TRUE(holder.Holding());
    ASSERT_TRUE(connector_->ListReaders());
    connector_->SetUseReaderNum(1);
    EXPECT_FALSE(connector_->ConnectCard());
    EXPECT_TRUE(connector_->CardInUse());
    connector_->SetUseReaderNum(-1);
    ASSERT_TRUE(connector_->StartWatch());
    ASSERT_TRUE(WaitUntil([&] { return WatchCaughtUp(*connector_); }));
    EXPECT_EQ(events_.inserted, 0);

    holder.LetGo();
    ASSERT_TRUE(WaitInserted(1));
    EXPECT_EQ(connector_->EventReader(), SecondReader);
    connector_->SetUseReaderNum(1);
    EXPECT_TRUE(connector_->ConnectCard());
    EXPECT_FALSE(connector_->CardInUse());
}

// What the "Leser" menu shows comes from here: the listing's picture before
// the watch's first, a card another program holds alone (the same card once
// it lets go), and a card pulled and put back as another insertion.
TEST_F(ConnectorTest, WatchedReadersTellPresenceHoldingAndInsertion) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ListReaders());
    std::vector<CardConnector::WatchedReader> watched = connector_->WatchedReaders();
    ASSERT_EQ(watched.size(), 2U);
    EXPECT_EQ(watched[0].name, FirstReader);
    EXPECT_FALSE(watched[0].cardPresent);
    EXPECT_EQ(watched[1].name, SecondReader);
    EXPECT_TRUE(watched[1].cardPresent);
    EXPECT_FALSE(watched[1].held);
    const std::uint64_t inserted = watched[1].insertion;
    const auto second = [&] { return connector_->WatchedReaders().at(1); };

    auto holder = std::make_unique<ExclusiveHolder>(SecondReader.c_str());
    ASSERT_TRUE(holder->Holding());
    ASSERT_TRUE(connector_->StartWatch());
    ASSERT_TRUE(WaitUntil([&] { return second().held; }));
    EXPECT_TRUE(second().cardPresent);
    holder.reset();
    ASSERT_TRUE(WaitUntil([&] { return !second().held; }));
    EXPECT_EQ(second().insertion, inserted);

    card.Remove();
    ASSERT_TRUE(WaitUntil([&] { return !second().cardPresent; }));
    card.Insert();
    ASSERT_TRUE(WaitUntil([&] { return second().cardPresent; }));
    EXPECT_NE(second().insertion, inserted);
}

TEST_F(ConnectorTest, ConnectGivesAtrAndT1AndSelectAnswers9000) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1)) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ConnectCard());
    EXPECT_EQ(connector_->AttrCardATR(), (Bytes{0x3B, 0x80, 0x80, 0x01, 0x01}));
    EXPECT_EQ(connector_->AttrProtocol(), 2);

    const Bytes response = connector_->TransmitBytes(SelectQor);
    ASSERT_GE(response.size(), 2u);
    EXPECT_EQ(response[response.size() - 2], 0x90);
    EXPECT_EQ(response.back(), 0x00);

    connector_->DisconnectCard();
    EXPECT_TRUE(connector_->AttrCardATR().empty());
    EXPECT_EQ(connector_->AttrProtocol(), 0);
    EXPECT_TRUE(connector_->TransmitBytes(SelectQor).empty());
}

// vpcd passes T=0 on: pcscd connects with T=0 to a card whose ATR offers
// nothing else, and the card's 6C and 61 reach the connector as they are.
TEST_F(ConnectorTest, ConnectGivesT0ToAT0CardAndItsAnswersPassUnchanged) {
    SimCard card("demo.json", SimCard::SecondReaderPort, {"--t0"});
    Watch(1);
    ASSERT_TRUE(WaitInserted(1)) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ConnectCard());
    EXPECT_EQ(connector_->AttrCardATR(), (Bytes{0x3B, 0x80, 0x00}));
    EXPECT_EQ(connector_->AttrProtocol(), 1);

    EXPECT_EQ(connector_->TransmitBytes(SelectQor), (Bytes{0x90, 0x00}));
    // The demo card's hash length is D6 01 20.
    const Bytes getHashLength{0x00, 0xCA, 0x01, 0xF3, 0x00};
    EXPECT_EQ(connector_->TransmitBytes(getHashLength), (Bytes{0x6C, 0x03}));
    EXPECT_EQ(connector_->TransmitBytes({0x00, 0xCA, 0x01, 0xF3, 0x03}), (Bytes{0x61, 0x03}));
    EXPECT_EQ(connector_->TransmitBytes({0x00, 0xC0, 0x00, 0x00, 0x03}),
              (Bytes{0xD6, 0x01, 0x20, 0x90, 0x00}));
}

TEST_F(ConnectorTest, RemovalFiresRemovedWithAttributesAlreadyCleared) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1)) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ConnectCard());
    ASSERT_FALSE(connector_->AttrCardATR().empty());

    card.Remove();
    ASSERT_TRUE(WaitUntil([&] { return events_.removed == 1; }));
    EXPECT_TRUE(events_.atrEmptyOnRemoval);
    EXPECT_TRUE(events_.protocolClearedOnRemoval);
    EXPECT_TRUE(events_.allOnUiThread);
    // The connection ended after the handler: nothing reaches the card.
    EXPECT_TRUE(connector_->TransmitBytes(SelectQor).empty());

    card.Insert();
    ASSERT_TRUE(WaitInserted(2));
    ASSERT_TRUE(connector_->ConnectCard());
    const Bytes response = connector_->TransmitBytes(SelectQor);
    ASSERT_GE(response.size(), 2u);
    EXPECT_EQ(response[response.size() - 2], 0x90);
}

// A card event runs a reader scan, and the scan registers the handlers anew
// while the one that called it still runs: it runs to its end, captures and
// all, and the next event goes to the new handlers.
TEST_F(ConnectorTest, HandlerThatRegistersTheHandlersAnewRunsToItsEnd) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    std::vector<std::string> finished;
    const auto registeringAnew = [this, &finished](const std::string& name) {
        return [this, &finished, name](CardConnector*) {
            Record(*connector_);
            finished.push_back(name);
        };
    };
    // Names long enough to live on the heap, where a freed capture shows.
    const std::string inserted(64, 'i');
    const std::string removed(64, 'r');
    connector_->SetOnCardInserted(registeringAnew(inserted));
    Watch(1);
    ASSERT_TRUE(WaitUntil([&] { return finished.size() == 1; })) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ConnectCard());

    connector_->SetOnCardRemoved(registeringAnew(removed));
    card.Remove();
    ASSERT_TRUE(WaitUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<std::string>{inserted, removed}));

    card.Insert();
    ASSERT_TRUE(WaitInserted(1));
    EXPECT_EQ(finished.size(), 2u);
}

struct LengthCase {
    std::size_t length;
    bool reachesCard;
};

class ConnectorLengthTest : public ConnectorTest, public testing::WithParamInterface<LengthCase> {};

// A command of a length no card command of ours has, filled with a byte the
// card log can be searched for.
Bytes MarkedCommand(std::size_t length) {
    Bytes command(length, 0x5A);
    command[0] = 0x80;
    command[1] = 0xEE;
    return command;
}

TEST_P(ConnectorLengthTest, LongCommandIsNotSent) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1)) << card.Output().toStdString();
    ASSERT_TRUE(connector_->ConnectCard());

    const Bytes response = connector_->TransmitBytes(MarkedCommand(GetParam().length));
    EXPECT_EQ(response.empty(), !GetParam().reachesCard);
    // The SELECT after it is logged after it, so the log is complete when
    // the SELECT is in it.
    ASSERT_FALSE(connector_->TransmitBytes(SelectQor).empty());
    ASSERT_TRUE(WaitUntil([&] { return card.Log().contains("D2 76 00 01 48 51 4F 52"); }))
        << card.Log().toStdString();
    EXPECT_EQ(card.Log().contains("80 EE 5A 5A"), GetParam().reachesCard)
        << card.Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lengths, ConnectorLengthTest,
                         testing::Values(LengthCase{260, true}, LengthCase{261, false},
                                         LengthCase{300, false}));

struct DestroyCase {
    const char* name;
    bool withCard;
};

class ConnectorDestroyTest : public ConnectorTest,
                             public testing::WithParamInterface<DestroyCase> {};

// Whether the destruction ends by itself, with a generous deadline: a
// destruction that hangs fails here instead of blocking the run.
bool EndsWithin(std::function<void()> destroy, std::chrono::seconds deadline) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([destroy = std::move(destroy), done] {
        destroy();
        done->set_value();
    }).detach();
    return ended.wait_for(deadline) == std::future_status::ready;
}

TEST_P(ConnectorDestroyTest, DestroyingAWatchingConnectorEndsTheWatch) {
    std::unique_ptr<SimCard> card;
    if (GetParam().withCard) {
        card = std::make_unique<SimCard>(QorCardProfile(), SimCard::SecondReaderPort);
    }
    Watch(1);
    if (GetParam().withCard) {
        ASSERT_TRUE(WaitInserted(1));
        ASSERT_TRUE(connector_->ConnectCard());
    }
    connector_.reset();
    EXPECT_EQ(events_.inserted, GetParam().withCard ? 1 : 0);
}

// The watch is stopped by cancelling its wait, not by waiting it out: with a
// wait that never times out, destruction can only end through the cancel.
TEST_P(ConnectorDestroyTest, WatcherWaitingWithoutTimeoutIsCancelled) {
    std::unique_ptr<SimCard> card;
    if (GetParam().withCard) {
        card = std::make_unique<SimCard>(QorCardProfile(), SimCard::SecondReaderPort);
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true));
    }
    auto reported = std::make_shared<std::atomic<int>>(0);
    auto watcher = std::make_unique<PcscWatcher>(
        [reported](const PcscWatcher::Snapshot&) { ++*reported; }, INFINITE);
    ASSERT_TRUE(WaitUntil([&] { return *reported > 0; }));
    EXPECT_TRUE(EndsWithin([w = watcher.release()] { delete w; }, 30s));
}
// An idle watch costs next to nothing, with the service's reader-list
// notification and with the list polled once a second: the test's thread
// sleeps, so the process's CPU time is the watcher's.
class IdleWatchTest : public ConnectorTest,
                      public testing::WithParamInterface<PcscWatcher::ListChanges> {};

TEST_P(IdleWatchTest, IdleWatchUsesAlmostNoCpu) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    auto pictures = std::make_shared<std::atomic<int>>(0);
    PcscWatcher watcher([pictures](const PcscWatcher::Snapshot&) { ++*pictures; },
                        PcscWatcher::DefaultWaitTimeoutMs, GetParam());
    ASSERT_TRUE(WaitUntil([&] { return *pictures > 0; }));
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = ProcessCpuTime();
    std::this_thread::sleep_for(5s);
    const double share =
        std::chrono::duration<double>(ProcessCpuTime() - cpuStart).count() /
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    RecordProperty("idle_cpu_per_mille", static_cast<int>(share * 1000));
    // Well under 1 % of a core measured; the bound leaves room for sanitizers.
    EXPECT_LT(share, 0.05);
    EXPECT_EQ(*pictures, 1) << "an unchanged reader was reported again";
}
INSTANTIATE_TEST_SUITE_P(ListChanges, IdleWatchTest,
                         testing::Values(PcscWatcher::ListChanges::Notified,
                                         PcscWatcher::ListChanges::Polled),
                         [](const auto& info) {
                             return std::string(info.param == PcscWatcher::ListChanges::Notified
                                                    ? "Notified"
                                                    : "Polled");
                         });

INSTANTIATE_TEST_SUITE_P(Watches, ConnectorDestroyTest,
                         testing::Values(DestroyCase{"WithCard", true},
                                         DestroyCase{"WithoutCard", false}),
                         [](const testing::TestParamInfo<DestroyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ConnectorTest, CardPulledAndPutBackWhileUiThreadBusyIsRemovalThenInsertion) {
    SimCard card(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1));

    // The UI thread handles nothing while the card goes and comes back; the
    // reports wait in its queue and are compared in order afterwards.
    card.Remove();
    ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    card.Insert();
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true));
    EXPECT_EQ(events_.removed, 0);
    ASSERT_TRUE(WaitInserted(2));
    EXPECT_EQ(events_.removed, 1);
    EXPECT_EQ(events_.inserted, 2);
    ASSERT_TRUE(connector_->ConnectCard());
    EXPECT_FALSE(connector_->TransmitBytes(SelectQor).empty());
}

TEST_F(ConnectorTest, RestartedServiceIsWatchedAgainWithoutSpinning) {
    auto card = std::make_unique<SimCard>(QorCardProfile(), SimCard::SecondReaderPort);
    Watch(1);
    ASSERT_TRUE(WaitInserted(1));

    ASSERT_TRUE(StopPcscd());
    card.reset();
    const auto cpuBefore = ProcessCpuTime();
    ProcessEventsFor(3s);
    // A watcher retrying without pause would burn a whole core here.
    EXPECT_LT(ProcessCpuTime() - cpuBefore, 600ms);
    EXPECT_EQ(events_.removed, 0);

    ASSERT_TRUE(StartPcscd());
    card = std::make_unique<SimCard>(QorCardProfile(), SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitInserted(2)) << card->Output().toStdString();
    EXPECT_EQ(events_.removed, 1);
    EXPECT_TRUE(events_.allOnUiThread);
}

} // namespace
