// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole program start over a connector double: the card-access module,
// installed, and the five windows with InitWindow run.

#include "ConnectorDouble.h"
#include "Waits.h"

#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"

#include <QTimer>

#include <functional>
#include <memory>

struct ProgramRun {
    ConnectorDouble* connector;
    CardAccess access;
    std::unique_ptr<ProgramWindows> windows;

    explicit ProgramRun(std::vector<std::string> arguments,
                        std::function<void(ConnectorDouble&)> setUp = {})
        : connector(new ConnectorDouble), access(std::unique_ptr<CardConnector>(connector)) {
        if (setUp) {
            setUp(*connector);
        }
        InstallCardAccess(&access);
        windows = std::make_unique<ProgramWindows>(access, std::move(arguments));
    }
    ~ProgramRun() {
        windows.reset();
        InstallCardAccess(nullptr);
    }
};

// Stops the start-up step's timer: a test that sets the language itself
// must not have it set anew from the locale whenever events run.
inline void HoldStartUp(ProgramRun& run) {
    run.windows->MainForm().Timer1()->stop();
}
