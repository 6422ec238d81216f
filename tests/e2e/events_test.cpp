// SPDX-License-Identifier: GPL-3.0-or-later
// The card events on the rig: insertion and removal in the watched reader
// reach the window through the real watch. The exact timing of the 500 ms
// debounce is checked on a test clock in the unit tests; here every check
// holds however pcscd's poll and the machine's load fall.

#include "CardAccessRig.h"
#include "SimCard.h"

namespace {

class EventsTest : public CardAccessRig {
protected:
    // A QOR card found by the start-up scan in the first reader, announced,
    // and its events settled; returns how many messages that took.
    std::size_t StartWithCard(SimCard& card) {
        EXPECT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        EXPECT_EQ(access->StartCard(), 0);
        EXPECT_TRUE(WaitForMessages(1));
        EXPECT_TRUE(WaitUntilSettled());
        EXPECT_EQ(receiver.received.at(0).type, WM_CARD_READY);
        lines.Clear();
        return receiver.received.size();
    }
    const std::string found = std::string("QOR gefunden in ") + FirstReader;
};

TEST_F(EventsTest, RemovalIsAnnouncedAtOnceAndInsertionAfterTheDebounce) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    const std::size_t start = StartWithCard(card);
    ASSERT_FALSE(HasFailure());

    card.Remove();
    ASSERT_TRUE(WaitForMessages(start + 1));
    const CardMessage& removed = receiver.received[start];
    EXPECT_EQ(removed.type, WM_CARD_REMOVED);
    // Announced while handling the removal: its lines, the event and the
    // reader, are the last ones yet.
    EXPECT_EQ(removed.lastLine, FirstReader);
    EXPECT_EQ(removed.lineCount, 2u);
    EXPECT_EQ(lines.Lines().at(0), (LogLine{"Karte gezogen", LogColour::Maroon}));

    card.Insert();
    ASSERT_TRUE(WaitForMessages(start + 2));
    const CardMessage& ready = receiver.received[start + 1];
    EXPECT_EQ(ready.type, WM_CARD_READY);
    EXPECT_EQ(lines.Lines().at(2), (LogLine{"Karte gesteckt", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(3), (LogLine{FirstReader, LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(4), (LogLine{"Start-Card", LogColour::Blue}));
    // The rescan ran at once, before the card was announced.
    EXPECT_EQ(ready.lastLine, found);
    EXPECT_GE(ready.at - lines.times.at(2), 500);

    ASSERT_TRUE(WaitUntilSettled());
    ExpectEveryEventAnnounced(start);
    EXPECT_EQ(Count("Karte gezogen"), 1);
}

// The card goes and comes back while its insertion is still being debounced.
// Whether pcscd's poll puts the second insertion inside the debounce or after
// it is the machine's timing; what holds either way is checked here.
TEST_F(EventsTest, PullAndPutBackDuringTheDebounceEndsWithTheCardAnnounced) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    std::size_t start = StartWithCard(card);
    ASSERT_FALSE(HasFailure());
    card.Remove();
    ASSERT_TRUE(WaitForMessages(start + 1));
    start = receiver.received.size();
    receiver.readOnReady = true;
    lines.Clear();

    card.Insert();
    ASSERT_TRUE(WaitUntil([&] { return Count(found) == 1; })) << card.Output().toStdString();
    card.Remove();
    ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    card.Insert();
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true));

    ASSERT_TRUE(WaitUntilSettled());
    ExpectEveryEventAnnounced(start);
    // pcscd saw the card go once; the watch reports that once.
    EXPECT_EQ(Count("Karte gezogen"), 1);
    ASSERT_GT(receiver.received.size(), start);
    EXPECT_EQ(receiver.received.back().type, WM_CARD_READY);

    // With the events settled, the next pull and insertion make one new
    // cycle, and the card it announces answers.
    const std::size_t settled = receiver.received.size();
    const int insertions = Count("Karte gesteckt");
    card.Remove();
    ASSERT_TRUE(WaitForMessages(settled + 1));
    EXPECT_EQ(receiver.received[settled].type, WM_CARD_REMOVED);
    card.Insert();
    ASSERT_TRUE(WaitForMessages(settled + 2));
    EXPECT_EQ(receiver.received[settled + 1].type, WM_CARD_READY);
    EXPECT_TRUE(receiver.received[settled + 1].readWorked);
    EXPECT_EQ(CountBefore("Karte gesteckt", receiver.received[settled + 1].lineCount),
              insertions + 1);
    ASSERT_TRUE(WaitUntilSettled());
    ExpectEveryEventAnnounced(start);
    EXPECT_TRUE(receiver.received.back().readWorked);
}

} // namespace
