/*
 * Drives the card events through a connector double and checks two results side by side: the
 * monitor's log lines and the messages the window receives. A scan or an insertion starts the
 * debounce and card-ready follows when it has run out, so the tests pump the event loop until the
 * expected number of messages is there. A removal is reported inside the call that pulls the card
 * and can be checked straight after it. The fixture puts one card into reader 0 and registers the
 * window before each test body runs.
 */
#include "Fixture.h"
#include "card/CardMessages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace {

bool WaitFor(const std::function<bool()>& condition) {
    // Polls rather than sleeps: processEvents returns once nothing is pending or about 10 ms have
    // passed. The condition is asked once more at the end, so one met during the last slice still
    // counts although the 5 seconds are over.
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

class CardEventsTest : public CardAccessTest {
protected:
    CardEventsTest() {
        connector.readers = {"Virtual PCD 00 00"};
        connector.cards = {{0, {}}};
        access.SetNotifyWindow(&window);
    }

    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.Lines().begin(), lines.Lines().end(),
                                              [&](const LogLine& l) { return l.text == text; }));
    }

    MessageRecorder window;
};

TEST_F(CardEventsTest, SuccessfulScanAnnouncesTheCardAfterTheDebounce) {
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(access.StartCard(), 0);
    EXPECT_EQ(Count("Karte gesteckt"), 0);
    EXPECT_TRUE(window.received.empty());
    ASSERT_TRUE(WaitFor([&] { return !window.received.empty(); }));
    // The clock was started before the scan, so the scan's own duration is included and only a
    // lower bound can be checked.
    EXPECT_GE(clock.elapsed(), CardEvents::DebounceMilliseconds);
    EXPECT_EQ(window.received, std::vector<int>{WM_CARD_READY});
    EXPECT_FALSE(monitor.Events().DebounceRunning());
}

TEST_F(CardEventsTest, InsertionLogsRescansAndIgnoresInsertionsWithinTheDebounce) {
    ASSERT_EQ(access.StartCard(), 0);
    // Calling the timeout handler directly ends the scan's debounce without waiting for it. What
    // it sends is cleared with the rest, so the messages and lines below belong to the pull and
    // the insertions alone.
    monitor.Events().prellTimerTimer();
    window.received.clear();
    lines.Clear();

    connector.PullCard();
    EXPECT_EQ(window.received, std::vector<int>{WM_CARD_REMOVED});
    connector.InsertCard({});
    EXPECT_EQ(lines.Lines().at(1), (LogLine{"Karte gesteckt", LogColour::Maroon}));
    EXPECT_EQ(lines.Lines().at(2), (LogLine{"Start-Card", LogColour::Blue}));
    EXPECT_EQ(lines.Lines().back(),
              (LogLine{"QOR gefunden in Virtual PCD 00 00", LogColour::Maroon}));
    const std::size_t afterScan = lines.Lines().size();

    // The watch restarted by the scan reports the card again; pull and
    // insert again, all inside the debounce time.
    connector.InsertCard({});
    connector.PullCard();
    connector.InsertCard({});
    EXPECT_EQ(Count("Karte gesteckt"), 1);
    EXPECT_EQ(Count("Start-Card"), 1);
    // Both insertions are dropped without a line, while the pull between them is still logged and
    // announced: one new line and a second WM_CARD_REMOVED.
    EXPECT_EQ(lines.Lines().size(), afterScan + 1);
    EXPECT_EQ(lines.Lines().back(), (LogLine{"Karte gezogen", LogColour::Maroon}));
    EXPECT_EQ(window.received, (std::vector<int>{WM_CARD_REMOVED, WM_CARD_REMOVED}));

    ASSERT_TRUE(WaitFor([&] { return window.received.size() == 3; }));
    EXPECT_EQ(window.received.back(), WM_CARD_READY);

    // After the debounce a new insertion starts a new cycle.
    connector.InsertCard({});
    EXPECT_EQ(Count("Karte gesteckt"), 2);
    EXPECT_EQ(Count("Start-Card"), 2);
    ASSERT_TRUE(WaitFor([&] { return window.received.size() == 4; }));
    EXPECT_EQ(window.received.back(), WM_CARD_READY);
}

TEST_F(CardEventsTest, RemovalIsAnnouncedBeforeTheHandlerReturns) {
    monitor.Events().pcsc2CardRemoved(&connector);
    EXPECT_EQ(lines.Lines(), (std::vector<LogLine>{{"Karte gezogen", LogColour::Maroon}}));
    EXPECT_EQ(window.received, std::vector<int>{WM_CARD_REMOVED});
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
        access.SetNotifyWindow(nullptr);
        lines.Clear();
        c.event(monitor.Events());
        EXPECT_EQ(lines.Lines(), c.log);
        // The fixture's window was the receiver until SetNotifyWindow(nullptr), so its empty list
        // shows that nothing goes to the former receiver.
        EXPECT_TRUE(window.received.empty());
    }
}

TEST_F(CardEventsTest, ReceiverThatIsGoneGetsNothing) {
    {
        MessageRecorder shortLived;
        access.SetNotifyWindow(&shortLived);
    }
    EXPECT_EQ(access.NotifyWindow(), nullptr);
    monitor.Events().pcsc2CardRemoved(&connector);
    EXPECT_EQ(lines.Lines().size(), 1u);
}

TEST_F(CardEventsTest, MonitorGoingAwayDisconnectsTheCardEvents) {
    ASSERT_EQ(access.StartCard(), 0);
    ASSERT_TRUE(connector.onRemoved);
    {
        LogLines other;
        CardMonitor second(other, access);
        EXPECT_EQ(access.Monitor(), &second);
    }
    // The second monitor had taken the first one's place, and its end leaves no monitor at all:
    // the fixture's own is not put back.
    EXPECT_EQ(access.Monitor(), nullptr);
    EXPECT_FALSE(connector.onRemoved);
    EXPECT_FALSE(connector.onInserted);
}

} // namespace
