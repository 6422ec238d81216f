// SPDX-License-Identifier: GPL-3.0-or-later
// The --trace lines: each monitor line with its colour's name, as it is
// logged; without a stream the lines are only kept.

#include "TraceLines.h"
#include "card/LogColour.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
TEST(TraceLines, WritesEachLineAsLogged) {
    std::ostringstream trace;
    TraceLines lines(&trace);
    lines.AppendLine("Start-Card", LogColour::Blue);
    EXPECT_EQ(trace.str(), "[blue] Start-Card\n");
    lines.AppendLine(Cp1252("Teste Lesegerät "), LogColour::Maroon);
    lines.AppendLine("Card,APDU;00 CA 01 F1 00", std::nullopt);
    EXPECT_EQ(trace.str(), "[blue] Start-Card\n"
                           "[maroon] Teste Lesegerät \n"
                           "[default] Card,APDU;00 CA 01 F1 00\n");
    ASSERT_EQ(lines.Lines().size(), 3u);
    EXPECT_EQ(lines.Lines()[1].text, Cp1252("Teste Lesegerät "));
}

TEST(TraceLines, WithoutStreamOnlyKeeps) {
    TraceLines lines(nullptr);
    lines.AppendLine("QOR-Status", LogColour::Blue);
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].colour, LineColour(LogColour::Blue));
}
} // namespace
