// SPDX-License-Identifier: GPL-3.0-or-later
// TPCSCConnector against a pcscd without any reader (scripts/rig --no-readers).

#include "card/PCSCConnector.h"

#include "RigControl.h"
#include "Waits.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Without readers the watch runs all the same: a reader that comes later is
// seen.
TEST(NoReadersConnector, ListsNothingAndWatchesForReaders) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    TPCSCConnector connector;
    EXPECT_FALSE(connector.ListReaders());
    EXPECT_EQ(connector.NumReaders(), 0);
    EXPECT_TRUE(connector.ReaderList().empty());
    connector.SetUseReaderNum(0);
    EXPECT_EQ(connector.UseReaderNum(), -1);
    EXPECT_TRUE(connector.StartWatch());
    ASSERT_TRUE(WaitUntil([&] { return connector.WatchedPicture().has_value(); }));
    EXPECT_TRUE(connector.WatchedPicture()->readers.empty());
    EXPECT_TRUE(connector.CurrentReaders().empty());
    EXPECT_FALSE(connector.ConnectCard());
    EXPECT_TRUE(connector.TransmitBytes({0x00, 0xA4, 0x04, 0x00}).empty());
}

} // namespace
