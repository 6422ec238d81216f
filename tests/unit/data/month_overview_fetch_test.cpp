// SPDX-License-Identifier: GPL-3.0-or-later
// Fetching every booked month's report for the overview: one report command
// per month in list order, a refusal kept in its place, and a fetch the
// window ends (Cancel, the card pulled) or a command without answer never
// taken for complete.

#include "CardFixture.h"
#include "GoodCard.h"
#include "RecordingWindow.h"
#include "data/overview/MonthOverviewFetch.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// State 03, tax payer "AB", module number 1, last closing 2; VAT container 3
// with turnover 1 and rate 0007.
const Bytes ReportAnswer{0xC1, 0xC1, 0x03, 0xC2, 0x02, 0x41, 0x42, 0xC3, 0x01, 0x01, 0xC4, 0x01,
                         0x02, 0xE3, 0x00, 0xD8, 0x01, 0x1C, 0xDA, 0x01, 0x07, 0x90, 0x00};

class FetchWindow : public MonthFetchWindow {
public:
    void ShowFetching(const std::string& month, int done, int count) override {
        shown.push_back(month + " " + std::to_string(done) + "/" + std::to_string(count));
    }
    void ProcessPendingEvents() override {
        ++eventCalls;
        if (duringEvents) {
            duringEvents(eventCalls);
        }
    }
    bool FetchEnded() const override { return ended; }

    std::vector<std::string> shown;
    int eventCalls = 0;
    std::function<void(int call)> duringEvents; // call: 1 for the first time events go through
    bool ended = false;
};

class MonthOverviewFetch : public CardFixture {
protected:
    MonthOverviewFetch() {
        ScriptGoodCard(card);
        session.CardReady(readWindow);
        // The good card's months 11/2008, 12/2008, 01/2009: each report
        // command names its month at bytes 17 to 19.
        card.answer = [this](const Bytes& command) {
            if (command.size() < 20 || command[0] != 0x80 || command[1] != 0x42) {
                return Bytes{0x6A, 0x82};
            }
            asked.push_back(Bytes(command.begin() + 17, command.begin() + 20));
            return asked.back() == refusedMonth ? Bytes{0x6A, 0x88} : ReportAnswer;
        };
    }

    std::vector<std::string> journal;
    RecordingWindow readWindow{journal};
    CardSession session{access};
    FetchWindow window;
    std::vector<Bytes> asked;
    Bytes refusedMonth;
};

const Bytes November{0x20, 0x08, 0x11};
const Bytes December{0x20, 0x08, 0x12};
const Bytes January{0x20, 0x09, 0x01};

TEST_F(MonthOverviewFetch, EveryMonthOnceInListOrder) {
    ASSERT_EQ(session.View().Tree().Count(), MonthsNode + 4);
    const std::string panelBefore = session.View().Value().Text();
    const MonthFetch fetch = FetchBookedMonths(session, window);
    EXPECT_TRUE(fetch.complete);
    EXPECT_EQ(asked, (std::vector<Bytes>{November, December, January}));
    EXPECT_EQ(window.shown,
              (std::vector<std::string>{"11/2008 0/3", "12/2008 1/3", "01/2009 2/3"}));
    ASSERT_EQ(fetch.reports.size(), 3u);
    EXPECT_EQ(fetch.reports[0].month, "11/2008");
    EXPECT_EQ(fetch.reports[2].distance, 2);
    ASSERT_TRUE(fetch.reports[1].report);
    EXPECT_EQ(fetch.reports[1].report->containers[0].vatRate, "0007");
    // The main window's selection and panel stay as they were.
    EXPECT_EQ(session.View().Value().Text(), panelBefore);
}

TEST_F(MonthOverviewFetch, RefusedMonthKeepsItsPlace) {
    refusedMonth = December;
    const MonthFetch fetch = FetchBookedMonths(session, window);
    EXPECT_TRUE(fetch.complete);
    ASSERT_EQ(fetch.reports.size(), 3u);
    EXPECT_FALSE(fetch.reports[1].report);
    EXPECT_EQ(fetch.reports[1].statusWord, "6A 88");
    EXPECT_TRUE(fetch.reports[2].report);
}

TEST_F(MonthOverviewFetch, EndedOrUnansweredIsNeverComplete) {
    struct Case {
        const char* name;
        int at; // the call of ProcessPendingEvents that carries the end: 4 after the last month
        bool pulled;
        bool windowKnows;
        std::size_t reports;
        std::vector<Bytes> asked;
    };
    const Case cases[] = {
        {"cancelled before the first month", 1, false, true, 0, {}},
        {"cancelled before the second month", 2, false, true, 1, {November}},
        {"cancelled before the last month", 3, false, true, 2, {November, December}},
        {"cancelled after the last month", 4, false, true, 3, {November, December, January}},
        {"pulled before the second month", 2, true, true, 1, {November}},
        {"pulled after the last month", 4, true, true, 3, {November, December, January}},
        // The removal not yet told: the command gets no answer.
        {"pulled, not yet told", 2, true, false, 2, {November}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        card.present = true;
        window = FetchWindow();
        window.duringEvents = [&](int call) {
            if (call == c.at) {
                card.present = !c.pulled;
                window.ended = c.windowKnows;
            }
        };
        const MonthFetch fetch = FetchBookedMonths(session, window);
        EXPECT_FALSE(fetch.complete);
        EXPECT_EQ(fetch.reports.size(), c.reports);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(MonthOverviewFetch, CardWithoutBookedMonths) {
    card.byCommand[BookedMonthsCommand] = "90 00";
    session.CardReady(readWindow);
    ASSERT_EQ(session.View().Tree().Count(), MonthsNode + 1);
    const MonthFetch fetch = FetchBookedMonths(session, window);
    EXPECT_TRUE(fetch.complete);
    EXPECT_TRUE(fetch.reports.empty());
    EXPECT_TRUE(window.shown.empty());
}
} // namespace
