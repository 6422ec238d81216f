// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the read sequence asks of the window it runs in: the progress dialog,
// letting pending events through, the communication-error dialog and showing
// the CardView again after it changed. The main window implements it, and so
// does vennik-dump.

class CardReadWindow {
public:
    virtual ~CardReadWindow() = default;

    // Shows the progress dialog; one that was hidden starts at position 0.
    virtual void ShowProgress() = 0;
    virtual void SetProgress(int position) = 0;
    virtual void HideProgress() = 0;
    // Handles the events pending now; card messages and user input may run
    // inside, the card-removed handler among them.
    virtual void ProcessPendingEvents() = 0;
    virtual void ShowCommunicationError() = 0;
    // A read begins: the notices of an earlier card (removed, communication
    // error) go.
    virtual void HideCardNotices() {}
    // The tree, memo, tax payer label and certificate menu follow the model.
    virtual void RefreshCardView() = 0;
    // Whether the read is to end at its next step: something handled among
    // the pending events (the card pulled, or a card ready to be read anew)
    // made what it would still read worthless. The window asks its card
    // session.
    virtual bool ReadAbandoned() const { return false; }
};
