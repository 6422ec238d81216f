// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The general error report: an exception that leaves an event handler is
// caught at the event boundary and shown to the user, so Qt never sees one.

#include <functional>
#include <memory>
#include <string>

class QMessageBox;

// Shows the message (UTF-8) and returns when the user has read it.
using ErrorPrompt = std::function<void(const std::string& message)>;

// The message box the program shows; tests install their own prompt.
void ShowErrorBox(const std::string& message);
// That box, not yet shown: a screen reader announces it as an alert named
// "Vennik" and reads the message as its description.
std::unique_ptr<QMessageBox> ErrorBox(const std::string& message);

// The general error report of the running program: the prompt its
// application object holds, or the message box under any other application.
void ReportError(const std::string& message);

// Runs deliver; an exception from it goes to prompt and counts as not handled.
bool DeliverGuarded(const std::function<bool()>& deliver, const ErrorPrompt& prompt);
