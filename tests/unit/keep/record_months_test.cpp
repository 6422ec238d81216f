// SPDX-License-Identifier: GPL-3.0-or-later
// Which month reports a card's record holds: those the read asked, by the
// months asked, whatever date and time the command carried.

#include "ReadInProcess.h"

#include "data/keep/SavedRead.h"
#include "data/reports/BookedMonths.h"
#include "data/reports/MonthLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordHoldsMonthReport, NamesTheMonthsTheReadAsked) {
    ReadInProcess card(ExampleProfile("demo.json"));
    const std::vector<std::string> labels = MonthLabels(card.session.View().Tree());
    ASSERT_GT(labels.size(), 2U);
    // Every month node was selected once.
    for (const std::string& label : labels) {
        EXPECT_TRUE(RecordHoldsMonthReport(card.access.Record(), label)) << label;
    }
    EXPECT_FALSE(RecordHoldsMonthReport(card.access.Record(), MonthLabel(40, 10, 2024)));

    // Read anew: a new record, no month asked yet; then one.
    ASSERT_EQ(card.session.Start(), 0);
    card.session.CardReady(card.window);
    for (const std::string& label : labels) {
        EXPECT_FALSE(RecordHoldsMonthReport(card.access.Record(), label)) << label;
    }
    card.session.FetchMonthReport(labels[1]);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(RecordHoldsMonthReport(card.access.Record(), labels[i]), i == 1) << labels[i];
    }
}

} // namespace
