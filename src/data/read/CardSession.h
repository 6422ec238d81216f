// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/read: reading a card: the session with the card, the read sequence
// and its steps, the status and the data objects read.
//
// The program's session with the card in the selected reader: the card view
// and its read, the report command the month nodes share, and the interface
// language, over one card channel. The viewer's main window and vennik-dump
// both drive it, so both read a card alike.
//
// The read lets pending events through (the progress dialog stays live), so
// the card messages can arrive inside it: a removal or a card ready then
// abandons the running read, never nests a second one in it.
//
// What happens to the card data is published as the session's signals, so
// every window that shows some of it follows the card without being called
// by hand. They are delivered at once, inside the call that caused them and
// in the order things happen, so a window never acts on a card already gone.

#include "card/CardAccess.h"
#include "data/read/CardReadSteps.h"
#include "data/read/CardReadWindow.h"
#include "data/reports/DecodedReport.h"
#include "data/reports/MonthReport.h"
#include "data/reports/ReportCommand.h"
#include "data/tree/CardView.h"
#include "util/Language.h"

#include <QObject>

#include <cstdint>

class CardSession : public QObject {
    Q_OBJECT
public:
    // card outlives the session.
    explicit CardSession(CardAccess& card, ReportClock clock = WorkstationClock());
    CardSession(const CardSession&) = delete;
    CardSession& operator=(const CardSession&) = delete;

    CardAccess& Card() { return card_; }
    CardView& View() { return view_; }
    const CardView& View() const { return view_; }
    Language CurrentLanguage() const { return language_; }
    // Texts read from now on are in language; the tree's design nodes
    // follow at once.
    void SetLanguage(Language language);

    // The reader scan: 0 found, -1 no QOR application, -2 no reader, 1 busy.
    std::int32_t Start();
    // Reads the card into a cleared view, in window. Inside a running read
    // it only marks that read for one fresh read after it. A read in which
    // a command got no answer ends cleared, with the communication error.
    void CardReady(CardReadWindow& window);
    // Clears the view after window has announced the removal; a running
    // read ends at its next step, and what it got is not kept.
    void CardRemoved(CardReadWindow& window);
    // The steps the read runs beside the status and object reads.
    const CardReadSteps& Steps() const { return steps_; }
    // Whether a read is running.
    bool Reading() const { return reading_; }
    // Whether the running read is to end at its next step.
    bool ReadAbandoned() const { return cardPulled_ || readAgain_; }
    // Selects node index (NoNode: none) and fills the panel for it; a month
    // node asks the card for its report.
    void Select(int index);
    // The report of the month node labelled monthLabel, fetched as selecting
    // the node fetches it, with the selection and the panel left as they are.
    // A report that does not decode comes back unreadable, with why.
    BookedMonthReport FetchMonthReport(const std::string& monthLabel);

signals:
    // A read begins; the view is cleared for it next.
    void ReadStarted();
    // A read ended. complete: the view holds what the card gave; otherwise
    // the read was abandoned, a command got no answer or an error ended it,
    // and the view holds nothing of it that counts as the card's.
    void ReadFinished(bool complete);
    // The card was pulled, or the reader chosen holds no QOR card; the view
    // is cleared.
    void CardGone();
    // A month node's report, as values, once its panel has it.
    void MonthReportFetched(const BookedMonthReport& month);
    // The card data the view held is gone (cleared for a read, for a
    // removal, or after a read that did not complete): whatever a window
    // still shows of it is no card's now.
    void DataReplaced();

private:
    // Clears the view and says so.
    void ReplaceData();

    // The month reports' channel: this session's card, command, language and
    // text form.
    ReportChannel Reports();

    CardAccess& card_;
    Language language_ = Language::German;
    CardView view_;
    ReportCommand reportCommand_;
    CardReadSteps steps_;
    bool reading_ = false;
    bool cardPulled_ = false;
    bool readAgain_ = false;
};
