// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer on the rig: the card-access module over the real connector,
// installed, and the five program windows with InitWindow run, just as
// vennik starts them; the start-up step follows 200 ms later on the events
// the waits let through.

#include "RigControl.h"
#include "SimCard.h"
#include "Waits.h"

#include "app/program/ProgramWindows.h"
#include "card/CardAccess.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the general error report showed in this run, oldest first.
std::vector<std::string>& ReportedErrors();

// Every text a visible window of the program shows: titles, labels, text
// panels, tree nodes and table cells, and the labels' tool tips.
QString VisibleTexts();

class ViewerRig : public testing::Test {
protected:
    static constexpr const char* FirstReader = "Virtual PCD 00 00";
    static constexpr const char* SecondReader = "Virtual PCD 00 01";

    void SetUp() override;
    void TearDown() override;

    // Sets the locale the language choice reads, for this test only.
    void SetLocale(const char* locale);
    // Creates the windows as the program does, with these arguments and
    // the read file named on the command line, if any.
    void Start(std::vector<std::string> arguments, const QString& readFile = {});
    // Until the start-up step has run and the read it led to is over.
    bool WaitForReadCard();
    // Until the card events have run their course: the watch has handed over
    // the service's latest report, no start-up step, debounce or read is
    // left to run. What the windows show then is final, however the
    // machine's timing fell.
    bool WaitUntilSettled();

    // The panel's text after selecting node index in the tree widget.
    QString Select(int index);
    // Saves the window as NAME in $VENNIK_SCREENSHOT_DIR, when set.
    void Screenshot(QWidget& window, const char* name);
    // Saves the screen as NAME in $VENNIK_SCREENSHOT_DIR, when set: its
    // available geometry in its pixels, with windows (bottom first) drawn at
    // their places in their frames.
    void ScreenPicture(const std::vector<QWidget*>& windows, const QString& name);

    TMainForm& Main() const;

    bool withReaders = true;
    std::unique_ptr<CardAccess> access;
    std::unique_ptr<ProgramWindows> windows;

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> savedLocale_;
};
