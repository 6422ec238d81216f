// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/read/CardSession.h"

#include "data/certificate/CertificateData.h"
#include "data/read/ReadCard.h"
#include "data/reports/MonthLabel.h"
#include "data/reports/MonthReport.h"
#include "util/ConversionError.h"

#include <utility>

CardSession::CardSession(CardAccess& card, ReportClock clock)
    : card_(card), reportCommand_(std::move(clock)) {
    steps_.ReadPublicKey = [this](CardView& view) { return ReadPublicKey(card_, view.Data()); };
    steps_.ReadCertificateData = [this](CardView& view) {
        ReadCertificateData(card_, view.Data(), view.CertificateBytes());
    };
    steps_.ReadMonthReport = [this](CardData& data, const std::string& firstMonth,
                                    const std::string& lastMonth, std::string& report) {
        ReadMonthReport(Reports(), data, firstMonth, lastMonth, report);
    };
    view_.SetShowMonthReport([this](const std::string& monthLabel, Memo& memo) {
        emit MonthReportFetched(ShowMonthReport(Reports(), view_.Data(), monthLabel, memo));
    });
}

ReportChannel CardSession::Reports() {
    return {card_, reportCommand_, language_, view_.TextForm()};
}

void CardSession::SetLanguage(Language language) {
    language_ = language;
    view_.Tree().ApplyLanguage(language);
}

std::int32_t CardSession::Start() {
    return card_.StartCard();
}

// Each read starts from cleared data, so nothing of an abandoned read is
// ever shown with the fresh one.
void CardSession::CardReady(CardReadWindow& window) {
    if (reading_) {
        readAgain_ = true;
        return;
    }
    bool unanswered = false;
    do {
        readAgain_ = false;
        cardPulled_ = false;
        emit ReadStarted();
        ReplaceData();
        window.RefreshCardView();
        window.HideCardNotices();
        reading_ = true;
        const std::uint64_t unansweredBefore = card_.UnansweredCommands();
        try {
            ReadCard(card_, language_, view_, window, steps_);
        } catch (...) {
            reading_ = false;
            emit ReadFinished(false);
            throw;
        }
        reading_ = false;
        unanswered = card_.UnansweredCommands() != unansweredBefore;
    } while (readAgain_);
    const bool complete = !cardPulled_ && !unanswered;
    if (cardPulled_) {
        // What the abandoned read got after the removal is not the card's.
        ReplaceData();
        cardPulled_ = false;
    } else if (unanswered) {
        // A command that got no answer left a gap: what the other commands
        // got is not the card's whole data, so none of it is shown.
        ReplaceData();
        window.RefreshCardView();
        window.ShowCommunicationError();
    }
    window.RefreshCardView();
    emit ReadFinished(complete);
}

void CardSession::CardRemoved(CardReadWindow& window) {
    cardPulled_ = reading_;
    ReplaceData();
    window.RefreshCardView();
    emit CardGone();
}

void CardSession::ReplaceData() {
    view_.ClearCardData();
    emit DataReplaced();
}

void CardSession::Select(int index) {
    view_.SetSelected(index);
    view_.QOR_ElementsChange();
}

BookedMonthReport CardSession::FetchMonthReport(const std::string& monthLabel) {
    Memo panel;
    try {
        return ShowMonthReport(Reports(), view_.Data(), monthLabel, panel);
    } catch (const ConversionError& error) {
        // The card answered with what does not decode: this month alone
        // fails, with why.
        BookedMonthReport month;
        month.month = LabelMonth(monthLabel);
        month.distance = LabelDistance(monthLabel);
        month.currencyCode = view_.Data().CurrencyCode;
        month.unreadable = error.Fault();
        return month;
    }
}
