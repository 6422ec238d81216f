// The card events on the rig: insertion and removal in the watched reader,
// the 500 ms debounce and the two card messages.

#include "CardAccessRig.h"
#include "SimCard.h"

using namespace std::chrono_literals;

namespace {

class EventsTest : public CardAccessRig {
protected:
    // A QOR card found by the start-up scan in the first reader, announced.
    void StartWithCard(SimCard& card) {
        ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        ASSERT_EQ(access->StartCard(), 0);
        ASSERT_TRUE(WaitForMessages(1));
        ASSERT_EQ(receiver.received[0].type, WM_CARD_READY);
    }
    const std::string found = std::string("QOR gefunden in ") + FirstReader;
};

TEST_F(EventsTest, RemovalIsAnnouncedAtOnceAndInsertionAfterTheDebounce) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    StartWithCard(card);

    lines.Clear();
    card.Remove();
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{"Karte gezogen", LogColour::Maroon}}));
    EXPECT_EQ(receiver.received[1].type, WM_CARD_REMOVED);
    EXPECT_EQ(receiver.received[1].lastLine, "Karte gezogen");

    lines.Clear();
    card.Insert();
    ASSERT_TRUE(WaitForMessages(3));
    EXPECT_EQ(receiver.received[2].type, WM_CARD_READY);
    ASSERT_GE(lines.Lines().size(), 3u);
    EXPECT_EQ(lines.Lines()[0], (LogLine{"Karte gesteckt", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines()[1], (LogLine{"Start-Card", LogColour::Blue}));
    // The rescan ran at once, before the card was announced.
    EXPECT_EQ(receiver.received[2].lastLine, found);
    EXPECT_GE(receiver.received[2].at - lines.times[0], 500);

    // The restarted watch's first report lies within the debounce time.
    ProcessEventsFor(700ms);
    EXPECT_EQ(Count("Karte gesteckt"), 1);
    EXPECT_EQ(receiver.received.size(), 3u);
}

// pcscd polls the virtual readers every 400 ms, so the pull and the second
// insertion are made while the UI thread is busy: the connector hands both
// over while the debounce of the first insertion is still running.
TEST_F(EventsTest, InsertPullInsertWithinTheDebounceGivesOneCycle) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    StartWithCard(card);
    card.Remove();
    ASSERT_TRUE(WaitForMessages(2));
    receiver.received.clear();
    receiver.readOnReady = true;
    lines.Clear();

    card.Insert();
    ASSERT_TRUE(WaitUntil([&] { return Count(found) == 1; })) << card.Output().toStdString();
    card.Remove();
    ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    card.Insert();
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true));

    ASSERT_TRUE(WaitForMessages(2));
    ProcessEventsFor(700ms);
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(receiver.received[0].type, WM_CARD_REMOVED);
    EXPECT_EQ(receiver.received[0].lastLine, "Karte gezogen");
    EXPECT_EQ(receiver.received[1].type, WM_CARD_READY);
    EXPECT_GE(receiver.received[1].at - lines.times.at(0), 500);
    // The connection ended with the removal, and the second insertion did
    // not scan again: the read fails.
    EXPECT_FALSE(receiver.received[1].readWorked);
    EXPECT_EQ(Count("Karte gesteckt"), 1);
    EXPECT_EQ(Count("Start-Card"), 1);
    EXPECT_EQ(Count("Karte gezogen"), 1);

    // The next insertion after the debounce starts a new cycle.
    card.Remove();
    ASSERT_TRUE(WaitForMessages(3));
    EXPECT_EQ(receiver.received[2].type, WM_CARD_REMOVED);
    card.Insert();
    ASSERT_TRUE(WaitForMessages(4));
    EXPECT_EQ(receiver.received[3].type, WM_CARD_READY);
    EXPECT_TRUE(receiver.received[3].readWorked);
    EXPECT_EQ(Count("Karte gesteckt"), 2);
    EXPECT_EQ(Count(found), 2);
}

} // namespace
