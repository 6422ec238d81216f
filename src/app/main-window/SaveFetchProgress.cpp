// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/SaveFetchProgress.h"

#include "app/main-window/KeptReadTexts.h"
#include "data/overview/MonthOverviewTexts.h"

#include <QCoreApplication>
#include <QProgressDialog>

// Shows a month fetch in a progress dialog and tells through FetchEnded whether it is to stop.
// Cancel and the loss of the card data leave only a state behind, which counts once FetchEnded is
// asked.
SaveFetchProgress::SaveFetchProgress(CardSession& session, QWidget* parent)
    : session_(session), dialog_(new QProgressDialog(parent)) {
    const KeptReadTexts texts = KeptReadTextsIn(session.CurrentLanguage());
    dialog_->setObjectName(QStringLiteral("SaveFetch"));
    dialog_->setWindowTitle(texts.fetching);
    dialog_->setCancelButtonText(texts.cancel);
    // The tree stays still under it: a node selected would send its own
    // report command between the fetch's.
    dialog_->setWindowModality(Qt::WindowModal);
    // At the last month the dialog would otherwise reset and hide itself, and a reset clears
    // wasCanceled.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    // The connection has no receiver object that could end it, so the destructor must, or the
    // lambda would write to a destroyed object.
    replaced_ =
        QObject::connect(&session_, &CardSession::DataReplaced, [this] { cardGone_ = true; });
}

SaveFetchProgress::~SaveFetchProgress() {
    QObject::disconnect(replaced_);
    delete dialog_.data();
}

void SaveFetchProgress::ShowFetching(const std::string& month, int done, int count) {
    dialog_->setRange(0, count);
    dialog_->setLabelText(FetchingText(month, done, count, session_.CurrentLanguage()));
    dialog_->setValue(done);
    dialog_->show();
}

void SaveFetchProgress::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

bool SaveFetchProgress::FetchEnded() const {
    return cardGone_ || dialog_.isNull() || dialog_->wasCanceled();
}
