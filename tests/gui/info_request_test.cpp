// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's --help and --version, answered before its own arguments.

#include "app/program/InfoRequest.h"

#include <gtest/gtest.h>

namespace {
// Runs InfoRequested over argument lists and checks whether it gives nothing, the usage text or
// the version text. Each Case pairs a list with the expected Answer, which the parameterised test
// turns into the matching check. A separate test looks into the two texts themselves, since the
// table only compares results with what ViewerUsage and ViewerVersion return.
enum class Answer { Start, Usage, Version };

struct Case {
    std::vector<std::string> arguments;
    Answer answer;
};

class ViewerInfo : public testing::TestWithParam<Case> {};

TEST_P(ViewerInfo, AnsweredOnlyForItsOwnOptions) {
    const auto info = InfoRequested(GetParam().arguments);
    switch (GetParam().answer) {
    case Answer::Start:
        EXPECT_FALSE(info);
        break;
    case Answer::Usage:
        EXPECT_EQ(info, ViewerUsage());
        break;
    case Answer::Version:
        EXPECT_EQ(info, ViewerVersion());
        break;
    }
}

const Case Cases[] = {
    // The viewer's own arguments start it, whatever they look like.
    {{}, Answer::Start},
    {{"-M"}, Answer::Start},
    {{"-m", "fr"}, Answer::Start},
    {{"en"}, Answer::Start},
    {{"french"}, Answer::Start},
    {{"help"}, Answer::Start},
    {{"--helpme"}, Answer::Start},
    {{"-v"}, Answer::Start},
    {{"--Version"}, Answer::Start},
    // Wherever --help or --version stands, it is answered; the first counts.
    {{"--help"}, Answer::Usage},
    {{"-h"}, Answer::Usage},
    {{"-M", "fr", "--help"}, Answer::Usage},
    {{"--version"}, Answer::Version},
    {{"en", "--version", "--help"}, Answer::Version},
    {{"-h", "--version"}, Answer::Usage},
};
// Each entry becomes a test of its own, named by its position from 0, so an entry put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Arguments, ViewerInfo, testing::ValuesIn(Cases));

TEST(ViewerInfoTexts, UsageNamesTheArgumentsAndVersionTheProgram) {
    const std::string usage = ViewerUsage();
    for (const char* part :
         {"usage: vennik", "-M, -m", "en, fr", "--help", "--version", "LC_ALL, LC_MESSAGES, LANG",
          "VENNIK_SCREENSHOT=FILE", "[FILE]", "Lesung speichern"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // With start position 0, rfind can match only at the very beginning, which makes this a prefix
    // check.
    EXPECT_EQ(ViewerVersion().rfind("vennik ", 0), 0u);
}
} // namespace
