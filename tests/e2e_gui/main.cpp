// Entry of the viewer's end-to-end tests: the program's own application
// object, whose general error report the tests read instead of a message box.

#include "ViewerRig.h"

#include "app/VennikApplication.h"

#include <gtest/gtest.h>

std::vector<std::string>& ReportedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

int main(int argc, char** argv) {
    VennikApplication application(argc, argv);
    application.SetErrorPrompt(
        [](const std::string& message) { ReportedErrors().push_back(message); });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
