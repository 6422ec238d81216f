// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fixture.h"
#include "card/CardMessages.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A card message and the test clock's time when the window got it.
struct TimedMessage {
    long long at;
    int type;
    // Lets EXPECT_EQ compare whole lists, so a missing, extra, misplaced or mistimed message fails
    // the test.
    bool operator==(const TimedMessage&) const = default;
};

// GoogleTest finds this by argument type and uses it in failure messages. Whatever is not
// card-ready prints as "removed", which fits because TimedRecorder stores just those two types.
void PrintTo(const TimedMessage& m, std::ostream* out) {
    *out << (m.type == WM_CARD_READY ? "ready" : "removed") << " at " << m.at;
}

class TimedRecorder : public QObject {
public:
    explicit TimedRecorder(const ManualTimer& clock) : clock_(clock) {}
    std::vector<TimedMessage> received;
    bool event(QEvent* e) override {
        if (e->type() == WM_CARD_READY || e->type() == WM_CARD_REMOVED) {
            // The time is read while the message is being delivered. ManualTimer sets its clock to
            // the due time before it fires, so with a timer due at 500, Advance(2000) records 500
            // and not 2000.
            received.push_back({clock_.Now(), e->type()});
            return true;
        }
        return QObject::event(e);
    }

private:
    const ManualTimer& clock_;
};

class CardEventsTest : public CardAccessTest {
protected:
    CardEventsTest() {
        connector.readers = {"Virtual PCD 00 00"};
        connector.cards = {{0, {}}};
        access.SetNotifyWindow(&window);
    }

    // Compares the whole text and ignores the colour, so a longer line that merely contains the
    // text is not counted.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.Lines().begin(), lines.Lines().end(),
                                              [&](const LogLine& l) { return l.text == text; }));
    }
    // A card found by the scan and announced, with nothing recorded yet.
    void StartWithAnnouncedCard() {
        // Cleared first because tests call this again in a loop, and the check for exactly one
        // message must not see those of the round before.
        window.received.clear();
        ASSERT_EQ(access.StartCard(), 0);
        // Runs the scan's debounce to its end; one left running would swallow the test's first
        // insertion.
        debounce.Advance(500);
        ASSERT_EQ(window.received.size(), 1u);
        window.received.clear();
        lines.Clear();
    }

    // Holds a reference to the fixture's timer. That is sound because the base class is built
    // before this member and destroyed after it.
    TimedRecorder window{debounce};
};

// InsertUnseen: a card goes in, but the service does not let it be connected
// yet (its poll has not seen the card, or the card does not answer).
enum class Event { Scan, Insert, InsertUnseen, Pull };

struct Step {
    // Counted from the start of the timeline. Steps have to be in ascending order, since the test
    // moves the clock by the difference to the step before.
    int at; // milliseconds on the test clock
    Event event;
};

// In a timeline with an insertion at 0, a pull at 100 and an insertion at 200, the pull ends the
// first debounce and is reported at 100; the second insertion starts a new one, so ready comes at
// 200 + 500 = 700. With an unseen card at 0 and an insertion at 200, the insertion is ignored, the
// debounce ends at 500 with another scan instead of a message, and ready follows at 1000.
struct Timeline {
    const char* name;
    std::vector<Step> steps;
    std::vector<TimedMessage> messages;
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
    *out << timeline.name;
}

const int Ready = WM_CARD_READY;
const int Removed = WM_CARD_REMOVED;

// The card events in the order the watch hands them over, each at an exact
// time: what the window is told, and when.
const Timeline Timelines[] = {
    {"ScanAnnouncesAfterExactly500", {{0, Event::Scan}}, {{500, Ready}}},
    {"InsertionAnnouncesAfterExactly500", {{0, Event::Insert}}, {{500, Ready}}},
    {"WatchReportingTheScannedCardIsIgnored",
     {{0, Event::Scan}, {120, Event::Insert}},
     {{500, Ready}}},
    {"RepeatedInsertionDoesNotRestartTheDebounce",
     {{0, Event::Insert}, {300, Event::Insert}, {499, Event::Insert}},
     {{500, Ready}}},
    {"PullAndPutBackInsideTheDebounceReadsTheCardPutBack",
     {{0, Event::Insert}, {100, Event::Pull}, {200, Event::Insert}},
     {{100, Removed}, {700, Ready}}},
    {"RemovalIsAnnouncedAtOnceAndEndsTheDebounce",
     {{0, Event::Insert}, {250, Event::Pull}},
     {{250, Removed}}},
    {"InsertionIgnoredWhileTheScanFoundNoCardIsScannedWhenTheDebounceEnds",
     {{0, Event::InsertUnseen}, {200, Event::Insert}},
     {{1000, Ready}}},
    {"CardThatNeverAnswersEndsInOneRead",
     {{0, Event::InsertUnseen}, {200, Event::InsertUnseen}, {600, Event::InsertUnseen}},
     {{1000, Ready}}},
    {"IgnoredInsertionOfAConnectedCardChangesNothing",
     {{0, Event::Insert}, {200, Event::Insert}},
     {{500, Ready}}},
    {"InsertionAtTheEndOfTheDebounceStartsANewCycle",
     {{0, Event::Insert}, {500, Event::Insert}},
     {{500, Ready}, {1000, Ready}}},
    {"RemovalAndInsertionAfterTheDebounceAreANewCycle",
     {{0, Event::Insert}, {700, Event::Pull}, {900, Event::Insert}},
     {{500, Ready}, {700, Removed}, {1400, Ready}}},
};

class CardEventTimeline : public CardEventsTest, public testing::WithParamInterface<Timeline> {};

TEST_P(CardEventTimeline, MessagesArriveInOrderAtTheirTime) {
    StartWithAnnouncedCard();
    // The announced card has already used 500 ms of the clock, so times are taken relative to this
    // point: a message recorded at 1000 counts as 500.
    const long long start = debounce.Now();
    const Timeline& timeline = GetParam();
    long long now = 0;
    for (const Step& step : timeline.steps) {
        // The clock moves before the event happens, so a debounce due at the same millisecond ends
        // first. That is why an insertion at 500 starts a new cycle instead of being ignored.
        debounce.Advance(static_cast<int>(step.at - now));
        now = step.at;
        switch (step.event) {
        case Event::Scan:
            ASSERT_EQ(access.StartCard(), 0);
            break;
        case Event::Insert:
            connector.InsertCard({});
            break;
        case Event::InsertUnseen: {
            DoubleCard unseen;
            unseen.present = false;
            connector.InsertCard(unseen);
            break;
        }
        case Event::Pull:
            connector.PullCard();
            break;
        }
    }
    // Runs well past the last debounce a timeline can leave open, so a late or surplus message
    // shows up in the comparison.
    debounce.Advance(2000);
    std::vector<TimedMessage> relative = window.received;
    for (TimedMessage& m : relative) {
        m.at -= start;
    }
    EXPECT_EQ(relative, timeline.messages);
}

INSTANTIATE_TEST_SUITE_P(Timelines, CardEventTimeline, testing::ValuesIn(Timelines),
                         [](const testing::TestParamInfo<Timeline>& info) {
                             // Becomes part of the test's name, so the names in the table must be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(CardEventsTest, ReadyComesAt500AndNotAMillisecondBefore) {
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"scan", [&] { ASSERT_EQ(access.StartCard(), 0); }},
        {"insertion", [&] { connector.InsertCard({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round begins with no debounce running; otherwise the insertion case would fall into
        // the one the scan started.
        StartWithAnnouncedCard();
        c.start();
        // Together with the single millisecond below this pins the debounce from both sides: 499
        // is too early and 500 is enough.
        debounce.Advance(499);
        EXPECT_TRUE(window.received.empty());
        EXPECT_TRUE(monitor.Events().DebounceRunning());
        debounce.Advance(1);
        ASSERT_EQ(window.received.size(), 1u);
        EXPECT_EQ(window.received[0].type, WM_CARD_READY);
        EXPECT_FALSE(monitor.Events().DebounceRunning());
    }
}

TEST_F(CardEventsTest, InsertionLogsRescansAndIgnoresInsertionsWithinTheDebounce) {
    StartWithAnnouncedCard();

    connector.PullCard();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].type, WM_CARD_REMOVED);
    connector.InsertCard({});
    // Each event names its reader on the line after it.
    const LogLine reader{"Virtual PCD 00 00", LogColour::Maroon};
    EXPECT_EQ(lines.Lines().at(1), reader);
    EXPECT_EQ(lines.Lines().at(2), (LogLine{"Karte gesteckt", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(3), reader);
    EXPECT_EQ(lines.Lines().at(4), (LogLine{"Start-Card", LogColour::Blue}));
    EXPECT_EQ(lines.Lines().back(),
              (LogLine{"QOR gefunden in Virtual PCD 00 00", LogColour::Maroon}));
    const std::size_t afterScan = lines.Lines().size();

    // The watch restarted by the scan reports the card again inside the
    // debounce: ignored, without a line.
    connector.InsertCard({});
    EXPECT_EQ(Count("Karte gesteckt"), 1);
    EXPECT_EQ(Count("Start-Card"), 1);
    EXPECT_EQ(lines.Lines().size(), afterScan);

    // A pull ends the debounce: the card put back is a new insertion, read
    // 500 ms after it, and the first one's card-ready never comes.
    debounce.Advance(100);
    connector.PullCard();
    EXPECT_EQ(lines.Lines().end()[-2], (LogLine{"Karte gezogen", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().back(), reader);
    // Without this the card put back would be taken for a repeated report and dropped.
    EXPECT_FALSE(monitor.Events().DebounceRunning());
    debounce.Advance(100);
    connector.InsertCard({});
    EXPECT_EQ(Count("Karte gesteckt"), 2);
    EXPECT_EQ(Count("Start-Card"), 2);
    debounce.Advance(499);
    // This is 100 + 100 + 499 = 699 ms after the first insertion, past the 500 at which its own
    // card-ready was due, and the window still has just the two removals.
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[1].type, WM_CARD_REMOVED);
    debounce.Advance(1);
    ASSERT_EQ(window.received.size(), 3u);
    EXPECT_EQ(window.received[2].type, WM_CARD_READY);

    // After the debounce a new insertion starts a new cycle.
    connector.InsertCard({});
    // No pull came in between: once the debounce is over, a report of a card already in the reader
    // counts as a new insertion.
    EXPECT_EQ(Count("Karte gesteckt"), 3);
    EXPECT_EQ(Count("Start-Card"), 3);
    debounce.Advance(500);
    ASSERT_EQ(window.received.size(), 4u);
    EXPECT_EQ(window.received.back().type, WM_CARD_READY);
}

TEST_F(CardEventsTest, RemovalIsAnnouncedBeforeTheHandlerReturns) {
    // The handler is called directly and no event loop runs before the checks, so a message that
    // was merely queued would be missed here.
    monitor.Events().pcsc2CardRemoved(&connector);
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{"Karte gezogen", LogColour::Maroon}}));
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].type, WM_CARD_REMOVED);
}

TEST_F(CardEventsTest, WithoutNotifyWindowTheEventsOnlyLog) {
    struct Case {
        std::function<void(CardEvents&)> event;
        std::vector<LogLine> log;
    };
    const Case cases[] = {
        {[&](CardEvents& e) { e.pcsc2CardRemoved(&connector); },
         {{"Karte gezogen", LogColour::Maroon}}},
        {[](CardEvents& e) { e.prellTimerTimer(); }, {}},
    };
    for (const Case& c : cases) {
        // Set again for each case, so every handler runs without a receiver whatever the case
        // before did.
        access.SetNotifyWindow(nullptr);
        lines.Clear();
        c.event(monitor.Events());
        EXPECT_EQ(lines.Lines(), c.log);
        EXPECT_TRUE(window.received.empty());
    }
}

TEST_F(CardEventsTest, ReceiverThatIsGoneGetsNothing) {
    {
        MessageRecorder shortLived;
        access.SetNotifyWindow(&shortLived);
    }
    // The module notices by itself that its receiver was destroyed; nobody has to unregister it.
    // The removal below is then logged and sent nowhere.
    EXPECT_EQ(access.NotifyWindow(), nullptr);
    monitor.Events().pcsc2CardRemoved(&connector);
    EXPECT_EQ(lines.Lines().size(), 1u);
}

TEST_F(CardEventsTest, MonitorGoingAwayDisconnectsTheCardEvents) {
    ASSERT_EQ(access.StartCard(), 0);
    // Shows that handlers were installed, so finding them empty at the end means they were taken
    // away and not that they were never set.
    ASSERT_TRUE(connector.onRemoved);
    {
        LogLines other;
        CardMonitor second(other, access);
        EXPECT_EQ(access.Monitor(), &second);
    }
    // The module reports no monitor now, although the fixture's first one still exists; a monitor
    // that was replaced does not come back.
    EXPECT_EQ(access.Monitor(), nullptr);
    EXPECT_FALSE(connector.onRemoved);
    EXPECT_FALSE(connector.onInserted);
}

} // namespace

namespace {

// The scan found nothing; what the watch reports next decides what is read:
// a reader appearing with a QOR card, a card going into another reader, a
// card another program let go of, each announced as an insertion.
TEST_F(CardEventsTest, AfterAFailedScanTheNextCardAnywhereIsScannedAndRead) {
    const DoubleCard foreign = [] {
        DoubleCard card;
        // Refuses what it is sent, so the scan meets a card that answers but is not the one it
        // looks for.
        card.fallback = {0x6A, 0x82};
        return card;
    }();
    const struct {
        const char* name;
        std::vector<std::string> readersAtStart;
        std::map<int, DoubleCard> cardsAtStart;
        // Indexes of readers whose card another program holds, so that the scan cannot use it.
        std::set<int> inUse;
        // -2 when there is no reader at all, -1 when there are readers but none with a usable
        // card.
        std::int32_t scan;
        std::vector<std::string> readersLater;
        int insertedInto;
        std::string found;
    } cases[] = {
        {"no reader, then one with the card", {}, {}, {}, -2, {"Reader A"}, 0, "Reader A"},
        {"a foreign card, then the card in the other reader",
         {"Reader A", "Reader B"},
         {{0, foreign}},
         {},
         -1,
         {"Reader A", "Reader B"},
         1,
         "Reader B"},
        {"the card held by another program, then let go",
         {"Reader A"},
         {{0, {}}},
         {0},
         -1,
         {"Reader A"},
         0,
         "Reader A"},
        {"the list grows by a reader with the card",
         {"Reader A"},
         {},
         {},
         -1,
         {"Reader A", "Reader B"},
         1,
         "Reader B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connector.readers = c.readersAtStart;
        connector.cards = c.cardsAtStart;
        connector.inUse = c.inUse;
        window.received.clear();
        lines.Clear();
        ASSERT_EQ(access.StartCard(), c.scan);
        // A failed scan leaves no reader selected, yet the next insertion must still be noticed,
        // in whichever reader it happens.
        EXPECT_EQ(connector.UseReaderNum(), -1);
        // The held card in these cases is in reader 0, hence the fixed name; a foreign or absent
        // card must not be reported as in use.
        EXPECT_EQ(access.CardInUseReader(), c.inUse.empty() ? "" : "Reader A");
        // Twice the debounce: a failed scan must not announce a card, not even late.
        debounce.Advance(1000);
        EXPECT_TRUE(window.received.empty());

        connector.readers = c.readersLater;
        // Has to come before the insertion, because the scan runs inside InsertCard and would find
        // the card still held.
        connector.inUse.clear();
        lines.Clear();
        // The index is passed because no reader is selected. In the second case the foreign card
        // is still in reader 0, so the scan has to pass it over and settle on Reader B.
        connector.InsertCard({}, c.insertedInto);
        EXPECT_EQ(Count("Karte gesteckt"), 1);
        EXPECT_EQ(lines.Lines().back(), (LogLine{"QOR gefunden in " + c.found, LogColour::Maroon}));
        EXPECT_EQ(connector.ReaderList()[connector.UseReaderNum()], c.found);
        debounce.Advance(500);
        ASSERT_EQ(window.received.size(), 1u);
        // The clock now stands exactly 500 ms after the insertion, so comparing with Now() also
        // rules out a message that came earlier during the advance.
        EXPECT_EQ(window.received[0], (TimedMessage{debounce.Now(), WM_CARD_READY}));
        // The scan that found the card has also cleared the name of the reader that was in use.
        EXPECT_TRUE(access.CardInUseReader().empty());
    }
}

} // namespace
