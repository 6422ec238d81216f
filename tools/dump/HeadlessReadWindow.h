// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window the read sequence runs in when there is none: no dialogs to
// show, but pending events are still handled (the connector's card events
// arrive as queued calls) and a failed status read is remembered.

#include "data/read/CardReadWindow.h"

class HeadlessReadWindow : public CardReadWindow {
public:
    void ShowProgress() override {}
    void SetProgress(int) override {}
    void HideProgress() override {}
    void ProcessPendingEvents() override;
    void ShowCommunicationError() override { communicationError_ = true; }
    void RefreshCardView() override {}

    bool CommunicationError() const { return communicationError_; }

private:
    bool communicationError_ = false;
};
