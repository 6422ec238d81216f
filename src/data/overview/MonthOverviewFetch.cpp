// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/overview/MonthOverviewFetch.h"

#include "data/reports/BookedMonths.h"
#include "data/reports/MonthLabel.h"

// Fetches the reports of the listed months one after another in date order, optionally only the
// wanted ones. Before each month the window shows the progress and may end the fetch; after each,
// the card's count of unanswered commands decides whether to go on. Reports gathered until then
// are returned either way.
MonthFetch FetchBookedMonths(CardSession& session, MonthFetchWindow& window,
                             const std::function<bool(const std::string&)>& wanted) {
    // The labels are taken first: a removal clears the tree under the fetch.
    std::vector<ListedMonth> months = MonthsInDateOrder(MonthLabels(session.View().Tree()));
    if (wanted) {
        std::erase_if(months, [&wanted](const ListedMonth& month) { return !wanted(month.label); });
    }
    const int count = static_cast<int>(months.size());
    const std::uint64_t unansweredBefore = session.Card().UnansweredCommands();
    MonthFetch fetch;
    for (const auto& [label, listed] : months) {
        window.ShowFetching(LabelMonth(label), static_cast<int>(fetch.reports.size()), count);
        window.ProcessPendingEvents();
        if (window.FetchEnded()) {
            return fetch;
        }
        fetch.reports.push_back(session.FetchMonthReport(label));
        fetch.reports.back().listed = listed;
        // Compared with the count from before the loop; the report just fetched is already in the
        // list.
        if (session.Card().UnansweredCommands() != unansweredBefore) {
            fetch.unanswered = true;
            fetch.serviceFailure = session.Card().Connector().ServiceFailure();
            return fetch;
        }
    }
    window.ProcessPendingEvents();
    // Events are taken once more, so an end asked for during the last report still counts.
    fetch.complete = !window.FetchEnded();
    return fetch;
}
