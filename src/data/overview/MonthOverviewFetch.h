// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fetching every booked month's report for the auditor's overview: one
// report command per month, as selecting its node sends it, in date order; a
// month the list names twice is asked once. Before each month the window's events go through, so
// its progress and Cancel stay live and a card's removal reaches the
// program; the fetch then ends and says it is not complete, so nothing of it
// is shown as the card's months. One month's report that does not decode
// fails alone.

#include "data/read/CardSession.h"
#include "data/reports/DecodedReport.h"

#include <functional>
#include <string>
#include <vector>

class MonthFetchWindow {
public:
    virtual ~MonthFetchWindow() = default;
    // Before the report of month ("MM/YYYY") is asked; done of count are in.
    virtual void ShowFetching(const std::string& month, int done, int count) = 0;
    virtual void ProcessPendingEvents() = 0;
    // Whether the fetch is to end: cancelled, or the card pulled or read anew.
    virtual bool FetchEnded() const = 0;
};

struct MonthFetch {
    std::vector<BookedMonthReport> reports; // in date order, as far as fetched
    // Every month's report asked and answered, refusals included; false when
    // the window ended the fetch or a command got no answer.
    bool complete = false;
    // A report command got no answer; serviceFailure says when the PC/SC
    // service was gone (as the connector's ServiceFailure), else the card or
    // its reader did not answer.
    bool unanswered = false;
    std::string serviceFailure;
};

// A month whose report does not decode is kept as unreadable, with the
// ConversionError's fault; the fetch goes on.
// wanted, when given, picks the months (by their node's label) to fetch.
MonthFetch FetchBookedMonths(CardSession& session, MonthFetchWindow& window,
                             const std::function<bool(const std::string&)>& wanted = {});
