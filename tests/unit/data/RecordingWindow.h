// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CardReadWindow double: writes what the read sequence asks of the window
// into a shared journal, and runs a scripted action while events are let
// through, where a card message would be handled.

#include "data/read/CardReadWindow.h"

#include <functional>
#include <string>
#include <vector>

class RecordingWindow : public CardReadWindow {
public:
    explicit RecordingWindow(std::vector<std::string>& journal) : journal_(journal) {}

    std::function<void(int position)> duringEvents;
    bool progressShown = false;
    bool communicationErrorShown = false;
    std::vector<int> positions; // every position the bar took, 0 on show included
    bool abandoned = false;     // what ReadAbandoned answers

    void ShowProgress() override {
        if (!progressShown) {
            positions.push_back(0);
        }
        progressShown = true;
        journal_.push_back("show progress");
    }
    void SetProgress(int position) override {
        position_ = position;
        positions.push_back(position);
        journal_.push_back("progress " + std::to_string(position));
    }
    void HideProgress() override {
        progressShown = false;
        journal_.push_back("hide progress");
    }
    void ProcessPendingEvents() override {
        journal_.push_back("events");
        if (duringEvents) {
            duringEvents(position_);
        }
    }
    void ShowCommunicationError() override {
        communicationErrorShown = true;
        journal_.push_back("KomErr");
    }
    void RefreshCardView() override { journal_.push_back("refresh"); }
    bool ReadAbandoned() const override { return abandoned; }

private:
    std::vector<std::string>& journal_;
    int position_ = 0;
};
