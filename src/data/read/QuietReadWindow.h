// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of a read nobody watches: a read file's replay, which answers
// from memory at once (a shown file's, a comparison's), and the card's
// session while a file is shown in its place. No progress, no dialog, no
// events let through (no card message can arrive inside it), nothing drawn:
// what the read gives is shown, if at all, once it is through.

#include "data/read/CardReadWindow.h"

class QuietReadWindow : public CardReadWindow {
public:
    void ShowProgress() override {}
    void SetProgress(int) override {}
    void HideProgress() override {}
    void ProcessPendingEvents() override {}
    void ShowCommunicationError() override {}
    void RefreshCardView() override {}
};
