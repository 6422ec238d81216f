// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole program start over a connector double: the card-access module,
// installed, and the five windows with InitWindow run.

#include "ConnectorDouble.h"
#include "Waits.h"

#include "app/main-window/MainForm.h"
#include "app/program/ProgramWindows.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

struct ProgramRun {
    ConnectorDouble* connector;
    CardAccess access;
    std::unique_ptr<ProgramWindows> windows;

    // readFile: the read file named on the command line, if any.
    explicit ProgramRun(std::vector<std::string> arguments,
                        std::function<void(ConnectorDouble&)> setUp = {},
                        const QString& readFile = {})
        : connector(new ConnectorDouble), access(std::unique_ptr<CardConnector>(connector)) {
        if (setUp) {
            setUp(*connector);
        }
        InstallCardAccess(&access);
        windows = std::make_unique<ProgramWindows>(access, std::move(arguments), readFile);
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

// The program's loop run with ending queued in it; the loop's exit code, or
// 99 from a watchdog when ending did not end the loop within 5 s. A test that
// quits runs the loop: quitting outside it would end the next loop a later
// test starts.
inline int RunLoopUntil(const std::function<void()>& ending) {
    QTimer::singleShot(0, ending);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return QCoreApplication::exec();
}
