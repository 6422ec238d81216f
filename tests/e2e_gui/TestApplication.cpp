// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's end-to-end tests run in the program's own application object,
// whose general error report the tests read instead of a message box.

#include "TestApplication.h"
#include "ViewerRig.h"

#include "app/desktop/VennikApplication.h"

std::vector<std::string>& ReportedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

std::unique_ptr<QCoreApplication> TestApplication(int& argc, char** argv) {
    auto application = std::make_unique<VennikApplication>(argc, argv);
    application->SetErrorPrompt(
        [](const std::string& message) { ReportedErrors().push_back(message); });
    return application;
}
