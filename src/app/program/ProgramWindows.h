// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/program: the viewer as a program: its windows together, --help and
// --version, the screenshot run.
//
// The windows of a run: the main window, shown at once and centred, then its
// InitWindow; the progress dialog, the card-removed notice and the
// communication-error dialog, each made when first needed (StatusDialogs.h),
// and the card monitor. They live until the loop has ended.

#include "app/card-status/StatusDialogs.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class CardAccess;
class CertificateMenu;
class TCardInit;
class TCardRemErr;
class TKomErr;
class TMainForm;
class TMonForm;

class ProgramWindows {
public:
    // access must be installed for the card functions and outlive the windows;
    // readFile: a read file the main window shows at start-up, if any.
    ProgramWindows(CardAccess& access, std::vector<std::string> arguments,
                   const QString& readFile = {});
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TMainForm& MainForm() const { return *mainForm_; }
    // Each makes its dialog if it is not made yet.
    TCardInit& CardInit() const;
    TCardRemErr& CardRemErr() const;
    TKomErr& KomErr() const;
    const StatusDialogs& Dialogs() const { return dialogs_; }
    TMonForm& MonForm() const { return *monForm_; }
    CertificateMenu& Certificate() const { return *certificateMenu_; }

private:
    std::unique_ptr<TMainForm> mainForm_;
    // Making a dialog on first use does not change what the windows are.
    mutable StatusDialogs dialogs_;
    std::unique_ptr<TMonForm> monForm_;
    std::unique_ptr<CertificateMenu> certificateMenu_;
};
