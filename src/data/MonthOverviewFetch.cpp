// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/MonthOverviewFetch.h"

#include "data/ElementTree.h"
#include "data/MonthLabel.h"

// Leaves early when the user's window ends the fetch or a command goes unanswered; the reports
// gathered so far are returned either way.
MonthFetch FetchBookedMonths(CardSession& session, MonthFetchWindow& window) {
    // The labels are taken first: a removal clears the tree under the fetch.
    const ElementTree& tree = session.View().Tree();
    std::vector<std::string> labels;
    // Each node after MonthsNode is taken as a month, so the months must be the last nodes of the
    // tree.
    for (int index = MonthsNode + 1; index < tree.Count(); ++index) {
        labels.push_back(tree.Text(index));
    }
    const int count = static_cast<int>(labels.size());
    // Comparing with the count at the start makes only commands left unanswered during this fetch
    // stop it.
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    MonthFetch fetch;
    for (const std::string& label : labels) {
        window.ShowFetching(LabelMonth(label), static_cast<int>(fetch.reports.size()), count);
        // The events must run before FetchEnded() is asked, so that an end requested meanwhile is
        // noticed before the next card command.
        window.ProcessPendingEvents();
        if (window.FetchEnded()) {
            return fetch;
        }
        fetch.reports.push_back(session.FetchMonthReport(label));
        // The report was added before this test, so the last one in the list may be the one that
        // lacked an answer.
        if (session.Card().UnansweredCommands() != unansweredBefore) {
            fetch.unanswered = true;
            fetch.serviceFailure = session.Card().Connector().ServiceFailure();
            return fetch;
        }
    }
    // An end requested during the last month is still picked up here and keeps the fetch from
    // counting as complete.
    window.ProcessPendingEvents();
    fetch.complete = !window.FetchEnded();
    return fetch;
}
