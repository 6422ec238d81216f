// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording window whose read asks its session whether the read goes on,
// as the main window's does.

#include "RecordingWindow.h"
#include "data/read/CardSession.h"

class SessionWindow : public RecordingWindow {
public:
    SessionWindow(std::vector<std::string>& journal, const CardSession& session)
        : RecordingWindow(journal), session_(session) {}
    bool ReadAbandoned() const override { return session_.ReadAbandoned(); }

private:
    const CardSession& session_;
};
