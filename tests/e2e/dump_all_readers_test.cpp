// SPDX-License-Identifier: GPL-3.0-or-later
// The rig with four readers (scripts/rig --four-readers): two vpcd entries,
// each card in the reader its port belongs to; and vennik-dump
// --all-readers over them.

#include "DumpRig.h"

namespace {

class AllReadersRig : public DumpRig {
protected:
    static constexpr const char* ThirdReader = "Virtual PCD 2 00 00";
    static constexpr const char* FourthReader = "Virtual PCD 2 00 01";

    void SetUp() override {
        DumpRig::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(BlockUntilCardState(ThirdReader, false));
        ASSERT_TRUE(BlockUntilCardState(FourthReader, false));
    }
};

TEST_F(AllReadersRig, FourReadersEachHoldTheCardOfTheirPort) {
    SimCard qor("demo.json", SimCard::ThirdReaderPort);
    SimCard foreign("foreign.json", SimCard::FourthReaderPort);
    WaitForCard(qor, ThirdReader);
    WaitForCard(foreign, FourthReader);
    const DumpResult listed = RunDump({"--list-readers"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "Virtual PCD 00 00: no card\n"
                          "Virtual PCD 00 01: no card\n"
                          "Virtual PCD 2 00 00: a card with the QOR application\n"
                          "Virtual PCD 2 00 01: a card without the QOR application\n");
}

} // namespace
