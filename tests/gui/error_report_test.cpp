// SPDX-License-Identifier: GPL-3.0-or-later
// The general error report: exceptions stop at the event boundary.

#include "app/desktop/ErrorReport.h"
#include "util/ConversionError.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

// Checks that DeliverGuarded hands on the bool of the function it runs, and that an exception
// becomes one call of the prompt and the result false. Both tests collect the prompted messages in
// a vector.
TEST(ErrorReport, PassesTheResultWhenNothingIsThrown) {
    std::vector<std::string> shown;
    const ErrorPrompt prompt = [&](const std::string& m) { shown.push_back(m); };
    EXPECT_TRUE(DeliverGuarded([] { return true; }, prompt));
    EXPECT_FALSE(DeliverGuarded([] { return false; }, prompt));
    EXPECT_TRUE(shown.empty());
}

TEST(ErrorReport, ShowsTheMessageOfEveryErrorKind) {
    struct Case {
        std::function<bool()> deliver;
        std::string shown;
    };
    // The first text is thrown as Windows-1252 and must arrive as UTF-8. A thrown int carries no
    // text, so a fixed message stands in.
    const std::vector<Case> cases = {
        {[]() -> bool { throw ConversionError(Cp1252("Ungültige Zahl")); }, "Ungültige Zahl"},
        {[]() -> bool { throw std::runtime_error("Datei kann nicht erstellt werden"); },
         "Datei kann nicht erstellt werden"},
        {[]() -> bool { throw 42; }, "Unbekannter Fehler"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        EXPECT_FALSE(DeliverGuarded(c.deliver, [&](const std::string& m) { shown.push_back(m); }));
        // A delivery may also return false normally; the single message tells an error apart.
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0], c.shown);
    }
}
