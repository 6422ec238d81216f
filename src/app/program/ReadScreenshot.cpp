// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/ReadScreenshot.h"

#include "app/card-status/CardInit.h"
#include "app/main-window/MainForm.h"
#include "app/program/ProgramWindows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

// The read runs inside the monitor's debounce handler, so this is looked at
// only once the whole read has returned.
bool ReadIsOver(ProgramWindows& windows) {
    TMainForm& main = windows.MainForm();
    // IfMade only looks, where Get would make the dialog; one never made counts as down.
    const TCardInit* progress = windows.Dialogs().cardInit.IfMade();
    return !main.Timer1()->isActive() && (progress == nullptr || !progress->isVisible()) &&
           !main.View().MonthsSummary().empty();
}

namespace {
int Save(ProgramWindows& windows, const QString& file, bool read) {
    // The widget is drawn into a pixmap, so no screen is needed. The format is PNG whatever the
    // file's name ends in.
    if (!windows.MainForm().grab().save(file, "PNG")) {
        std::fprintf(stderr, "vennik: cannot write the screenshot %s\n", qPrintable(file));
        return 2;
    }
    std::fprintf(stderr, "vennik: %s %s\n",
                 read ? "main window after the read saved to"
                      : "no card was read in time; main window saved to",
                 qPrintable(file));
    return read ? 0 : 1;
}
} // namespace

void SaveAfterFirstRead(ProgramWindows& windows, const QString& file,
                        std::chrono::milliseconds deadline) {
    // The main window owns the timer, so polling ends with it at the latest; the handler holds
    // windows by reference.
    auto* poll = new QTimer(&windows.MainForm());
    poll->setInterval(100);
    // The deadline starts to run here, when the handler is made, not at the first poll.
    QObject::connect(poll, &QTimer::timeout, poll,
                     [&windows, file, poll, end = QDeadlineTimer(deadline)] {
                         const bool read = ReadIsOver(windows);
                         // The read is looked at before the clock, so one found complete at the
                         // poll after the deadline still ends with 0. Stopping the timer first
                         // keeps a second picture from being taken.
                         if (read || end.hasExpired()) {
                             poll->stop();
                             QCoreApplication::exit(Save(windows, file, read));
                         }
                     });
    poll->start();
}
