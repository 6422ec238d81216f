// SPDX-License-Identifier: GPL-3.0-or-later
// The reader scan on the rig: which reader is found, every log line and its
// colour, the result codes, and the reader left watched.

#include "CardAccessRig.h"
#include "ScanLogLines.h"
#include "SimCard.h"

using namespace std::chrono_literals;

namespace {

using namespace scanlog;

using ScanTest = CardAccessRig;

TEST_F(ScanTest, QorCardInTheSecondReaderWithTheFirstEmpty) {
    SimCard card(Profile(true), SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    const qint64 start = clock.elapsed();
    ASSERT_EQ(access->StartCard(), 0);
    EXPECT_EQ(lines.Lines(),
              Join({Heading("02"),
                    Testing(FirstReader),
                    NoCard(),
                    Testing(SecondReader),
                    Connected(),
                    Select("90 00"),
                    {{std::string("QOR gefunden in ") + SecondReader, LogColour::Maroon}}}));
    EXPECT_EQ(access->Connector().UseReaderNum(), 1);
    EXPECT_FALSE(access->CardBusy());

    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(receiver.received[0].type, WM_CARD_READY);
    EXPECT_GE(receiver.received[0].at - start, 500);
    EXPECT_EQ(receiver.received[0].lastLine, std::string("QOR gefunden in ") + SecondReader);
    // The restarted watch reports the card already in the reader; inside the
    // debounce that is ignored (checked on a test clock in the unit tests),
    // later it is one more cycle. Either way every insertion is announced.
    ASSERT_TRUE(WaitUntilSettled());
    ExpectEveryEventAnnounced(1);
}

// A scan that finds no QOR card selects no reader and watches them all: the
// foreign card staying or going sets off nothing, a QOR card arriving in
// any reader is read.
TEST_F(ScanTest, ForeignCardLeavesEveryReaderWatchedForTheNextCard) {
    const std::string second = SecondReader;
    std::vector<LogLine> failedScan =
        Join({Heading("02"),
              Testing(FirstReader),
              NoCard(),
              Testing(second),
              Connected(),
              Select("6A 82"),
              {{"keine QOR in " + second, LogColour::Maroon},
               {"Verbindung zur Karte kann nicht hergestellt werden ", LogColour::Red}}});
    {
        SimCard foreign(Profile(false), SimCard::SecondReaderPort);
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << foreign.Output().toStdString();
        ASSERT_EQ(access->StartCard(), -1);
        EXPECT_EQ(lines.Lines(), failedScan);
        EXPECT_EQ(access->Connector().UseReaderNum(), -1);
        ASSERT_TRUE(WaitUntilSettled());
        lines.Clear();
    }
    ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_TRUE(lines.Lines().empty());

    SimCard qor(Profile(true), SimCard::FirstReaderPort);
    ASSERT_TRUE(WaitForMessages(1)) << qor.Output().toStdString();
    const CardMessage& ready = receiver.received[0];
    EXPECT_EQ(ready.type, WM_CARD_READY);
    EXPECT_EQ(lines.Lines().at(0), (LogLine{"Karte gesteckt", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(1), (LogLine{FirstReader, LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(2), (LogLine{"Start-Card", LogColour::Blue}));
    EXPECT_EQ(ready.lastLine, std::string("QOR gefunden in ") + FirstReader);
    EXPECT_GE(ready.at - lines.times.at(0), 500);
    ASSERT_TRUE(WaitUntilSettled());
    ExpectEveryEventAnnounced(0);
}

class NoReadersScan : public CardAccessRig {
protected:
    NoReadersScan() { withReaders = false; }
};

TEST_F(NoReadersScan, GivesMinusTwoWithTheCountLine00) {
    ASSERT_EQ(access->StartCard(), -2);
    EXPECT_EQ(lines.Lines(), Heading("00"));
    EXPECT_FALSE(access->CardBusy());
    ProcessEventsFor(700ms);
    EXPECT_EQ(lines.Lines().size(), 2u);
    EXPECT_TRUE(receiver.received.empty());
}

} // namespace
