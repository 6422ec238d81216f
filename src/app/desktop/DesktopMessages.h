// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's "open" reports its trouble through Qt's messages ("Unable to
// detect a launcher ..."), written straight to the terminal. Here they go to
// the logging category vennik.desktop instead, off by default: when the
// desktop cannot open the certificate the viewer shows it in its own window,
// so the messages only matter when looking for the cause
// (QT_LOGGING_RULES="vennik.desktop.warning=true").

#include <QLoggingCategory>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

// Runs work; the messages Qt writes on this thread meanwhile go to
// vennik.desktop once it is done. Other threads' messages pass unchanged.
// Calls nest: an inner call's messages go the same way once it is done, into
// the outer call's capture.
void WithDesktopMessages(const std::function<void()>& work);
