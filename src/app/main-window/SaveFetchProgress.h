// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of the months' fetch before a read is saved: a progress
// dialog over the main window with the month being fetched and
// "Abbrechen", as the month overview shows its fetch. The fetch ends at
// Cancel, or when the session's card data goes (the card pulled or read
// anew).

#include "data/overview/MonthOverviewFetch.h"
#include "data/read/CardSession.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

class SaveFetchProgress : public MonthFetchWindow {
public:
    SaveFetchProgress(CardSession& session, QWidget* parent);
    ~SaveFetchProgress() override;
    SaveFetchProgress(const SaveFetchProgress&) = delete;
    SaveFetchProgress& operator=(const SaveFetchProgress&) = delete;

    // Whether the session's card data went during the fetch.
    bool CardGone() const { return cardGone_; }

    void ShowFetching(const std::string& month, int done, int count) override;
    void ProcessPendingEvents() override;
    bool FetchEnded() const override;

private:
    CardSession& session_;
    QPointer<QProgressDialog> dialog_;
    QMetaObject::Connection replaced_;
    bool cardGone_ = false;
};
