// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/ErrorReport.h"

#include "app/desktop/VennikApplication.h"
#include "util/Windows1252.h"

#include <QMessageBox>

#include <exception>

// Turns an exception into a message for the user: DeliverGuarded catches what its work throws and
// hands the text to the prompt it was given, while ReportError takes the prompt from the running
// application.
void ShowErrorBox(const std::string& message) {
    ErrorBox(message)->exec();
}

std::unique_ptr<QMessageBox> ErrorBox(const std::string& message) {
    const QString text = QString::fromStdString(message);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Vennik"), text,
                                             QMessageBox::Ok);
    box->setAccessibleDescription(text);
    return box;
}

void ReportError(const std::string& message) {
    if (auto* application = qobject_cast<VennikApplication*>(QCoreApplication::instance())) {
        application->Prompt()(message);
    } else {
        ShowErrorBox(message);
    }
}

// prompt runs inside the catch blocks, so an exception it throws itself leaves this function
// uncaught.
bool DeliverGuarded(const std::function<bool()>& deliver, const ErrorPrompt& prompt) {
    try {
        return deliver();
    } catch (const std::exception& error) {
        // The program's own messages are Windows-1252.
        prompt(Utf8FromCp1252(error.what()));
    } catch (...) {
        prompt("Unbekannter Fehler");
    }
    // Reached only after an exception has been reported.
    return false;
}
