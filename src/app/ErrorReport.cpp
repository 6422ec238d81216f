// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorReport.h"

#include "app/VennikApplication.h"
#include "util/Windows1252.h"

#include <QMessageBox>

#include <exception>

// Expects UTF-8 and blocks until the user closes the box.
void ShowErrorBox(const std::string& message) {
    QMessageBox::critical(nullptr, QStringLiteral("Vennik"), QString::fromStdString(message));
}

void ReportError(const std::string& message) {
    // The cast gives null for any other application class, and the plain box is used.
    if (auto* application = qobject_cast<VennikApplication*>(QCoreApplication::instance())) {
        application->Prompt()(message);
    } else {
        ShowErrorBox(message);
    }
}

bool DeliverGuarded(const std::function<bool()>& deliver, const ErrorPrompt& prompt) {
    try {
        return deliver();
    } catch (const std::exception& error) {
        // The program's own messages are Windows-1252.
        prompt(Utf8FromCp1252(error.what()));
    } catch (...) {
        prompt("Unbekannter Fehler");
    }
    // Reached only after an exception; false may also be deliver's own result. An exception thrown
    // by prompt itself still leaves this function.
    return false;
}
