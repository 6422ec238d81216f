// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's command line.

#include "SimOptions.h"

#include <gtest/gtest.h>

namespace {

// Argument lists go through ParseSimOptions, and the tests check either the options it returns or
// the exact error text. A refused line leaves the options empty and fills the error, so tests of
// accepted lines assert on the options first and print the error when they are missing. Two tables
// hold the refused lines and the lines that ask for help or version, and the rest covers a full
// command line, the defaults and the usage text.
struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, Refused) {
    const SimOptionsResult result = ParseSimOptions(GetParam().args);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.error, GetParam().error);
}

// Rows that test another option usually pass a profile too, so that the missing profile is not
// what gets reported. The values sit at or beyond the limits: 0 and 70000 fall outside the port
// numbers, and 1B0 has three hex digits where an instruction byte has two. The --cycles row is
// well formed by itself and is refused for lack of an option that ends an insertion.
const BadLine BadLines[] = {
    {{}, "--profile FILE is needed"},
    {{"--profile"}, "--profile needs a value"},
    {{"--profile", "p", "--port", "0"}, "--port 0: not a port number"},
    {{"--profile", "p", "--port", "70000"}, "--port 70000: not a port number"},
    {{"--profile", "p", "--remove-after", "x"}, "--remove-after x: not a number of seconds"},
    {{"--profile", "p", "--remove-at", "0"}, "--remove-at 0: not a whole number of at least 1"},
    {{"--profile", "p", "--swap-at", "x"}, "--swap-at x: not a whole number of at least 1"},
    {{"--profile", "p", "--cycles", "2"},
     "--cycles needs --remove-after or --remove-at to end an insertion"},
    {{"--profile", "p", "--delay-ms", "-1"}, "--delay-ms -1: not a number of milliseconds"},
    {{"--profile", "p", "--fast"}, "unknown option --fast"},
    {{"--profile", "p", "--mute", "B"}, "--mute B: not an instruction byte in hex, like B0"},
    {{"--profile", "p", "--mute", "G0"}, "--mute G0: not an instruction byte in hex, like B0"},
    {{"--profile", "p", "--mute", "1B0"}, "--mute 1B0: not an instruction byte in hex, like B0"},
    // Asking for the usage does not excuse a wrong option beside it.
    {{"--help", "--fast"}, "unknown option --fast"},
    {{"--version", "--port", "0"}, "--port 0: not a port number"},
};
INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLines, ::testing::ValuesIn(BadLines));

// Numbers differ from one option to the next, so a value stored in the wrong field shows up as a
// mismatch.
TEST(SimOptions, EveryOptionTaken) {
    const SimOptionsResult result = ParseSimOptions({"--profile",
                                                     "card.json",
                                                     "--host",
                                                     "::1",
                                                     "--port",
                                                     "40060",
                                                     "--log",
                                                     "sim.log",
                                                     "--remove-after",
                                                     "1.5",
                                                     "--remove-at",
                                                     "3",
                                                     "--cycles",
                                                     "4",
                                                     "--absent",
                                                     "0.25",
                                                     "--delay-ms",
                                                     "20",
                                                     "--slow",
                                                     "--exit-with-parent",
                                                     "--swap-at",
                                                     "5",
                                                     "--mute",
                                                     "b0",
                                                     "--t0"});
    // The assertion ends the test here when parsing failed, as the next line dereferences the
    // options.
    ASSERT_TRUE(result.options) << result.error;
    const SimOptions& o = *result.options;
    EXPECT_EQ(o.profilePath, "card.json");
    EXPECT_EQ(o.host, "::1");
    EXPECT_EQ(o.port, 40060);
    EXPECT_EQ(o.logPath, "sim.log");
    // 1.5 and 0.25 have exact binary forms, so comparing them for equality is sound; a value like
    // 0.1 would depend on rounding.
    EXPECT_EQ(o.removeAfterSeconds, 1.5);
    EXPECT_EQ(o.removeAt, 3);
    EXPECT_EQ(o.swapAt, 5);
    // The line passes b0 in lower case, so this also shows that the hex digits may be of either
    // case.
    EXPECT_EQ(o.muteInstruction, 0xB0);
    EXPECT_EQ(o.cycles, 4);
    EXPECT_EQ(o.absentSeconds, 0.25);
    EXPECT_EQ(o.delayMs, 20);
    EXPECT_TRUE(o.slow);
    EXPECT_TRUE(o.exitWithParent);
    EXPECT_TRUE(o.t0);
}

// With just the profile given, host and port take fixed values and the other settings checked here
// test as false. A changed default has to be changed here too.
TEST(SimOptions, DefaultsAreTheSystemVpcd) {
    const SimOptionsResult result = ParseSimOptions({"--profile", "card.json"});
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->host, "127.0.0.1");
    EXPECT_EQ(result.options->port, 35963);
    EXPECT_FALSE(result.options->removeAfterSeconds);
    EXPECT_FALSE(result.options->cycles);
    EXPECT_FALSE(result.options->slow);
    EXPECT_FALSE(result.options->exitWithParent);
    EXPECT_FALSE(result.options->t0);
}

struct InfoLine {
    std::vector<std::string> args;
    bool help;
    bool version;
};

class InfoCommandLines : public ::testing::TestWithParam<InfoLine> {};

// --help and --version need no profile, wherever they stand.
TEST_P(InfoCommandLines, TakenWithoutProfile) {
    const SimOptionsResult result = ParseSimOptions(GetParam().args);
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->help, GetParam().help);
    EXPECT_EQ(result.options->version, GetParam().version);
}

// The third row puts another option before --help, and the last one shows that neither flag
// cancels the other: both come back set. The fourth shows that a profile beside --version does no
// harm.
const InfoLine InfoLines[] = {
    {{"--help"}, true, false},
    {{"--version"}, false, true},
    {{"--port", "40060", "--help"}, true, false},
    {{"--profile", "card.json", "--version"}, false, true},
    {{"--version", "--help"}, true, true},
};
INSTANTIATE_TEST_SUITE_P(Lines, InfoCommandLines, ::testing::ValuesIn(InfoLines));

TEST(SimOptions, UsageNamesEveryOption) {
    const std::string usage = SimUsage;
    // Most entries pair the option with the placeholder for its value, so renaming a placeholder
    // in the usage text fails here as well. The last entry is a phrase of the usage text and not
    // an option.
    for (const char* option :
         {"--profile FILE", "--host H", "--port P", "--log FILE", "--remove-after SECONDS",
          "--remove-at N", "--cycles N", "--absent SECONDS", "--delay-ms MS", "--slow", "--t0",
          "--exit-with-parent", "--help", "--version", "insert, remove or quit"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the version after it free.
    EXPECT_EQ(SimVersion().rfind("vennik-card-sim ", 0), 0u);
}

} // namespace
