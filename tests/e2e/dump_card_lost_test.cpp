// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump with the card pulled in the middle of its read, on the rig:
// before each command of a full read with every month's report, the dump
// ends with exit code 6, prints nothing on standard output and says why on
// standard error. A dump that looked like a card without its certificate or
// months would be read as the card's.

#include "DumpRig.h"

namespace {

int CommandCount(const QString& simLog) {
    int count = 0;
    for (const QString& line : simLog.split('\n', Qt::SkipEmptyParts)) {
        count += line.startsWith('#') ? 0 : 1;
    }
    return count;
}

const char* const CardLostMessage =
    "vennik-dump: the card was removed or stopped answering during the read\n";

class DumpCardLost : public DumpRig, public testing::WithParamInterface<const char*> {};

TEST_P(DumpCardLost, PulledBeforeEachCommandEndsWithExitSixAndNoOutput) {
    const QStringList arguments{"--months", QString(GetParam()), "--lang", "de"};
    int commands = 0;
    {
        SimCard whole("demo.json", SimCard::FirstReaderPort);
        WaitForCard(whole);
        const DumpResult read = RunDump(arguments);
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        commands = CommandCount(whole.Log());
        whole.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
    // The scan's select is the first command; a card gone there was never
    // found (exit 3), every later one is lost in the middle of the read.
    ASSERT_GT(commands, 16);
    for (int position = 2; position <= commands; ++position) {
        SCOPED_TRACE("pulled before command " + std::to_string(position));
        SimCard pulled("demo.json", SimCard::FirstReaderPort,
                       {"--remove-at", QString::number(position)});
        WaitForCard(pulled);
        const DumpResult result = RunDump(arguments);
        EXPECT_EQ(result.exitCode, 6) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.endsWith(CardLostMessage)) << result.err.toStdString();
        EXPECT_EQ(CommandCount(pulled.Log()), position) << pulled.Log().toStdString();
        pulled.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

INSTANTIATE_TEST_SUITE_P(JsonAndCsv, DumpCardLost, testing::Values("--json", "--csv"));

} // namespace
