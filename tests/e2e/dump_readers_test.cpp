// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump and the readers on the rig: --list-readers with cards of every
// kind, and a card another program holds alone.

#include "DumpRig.h"

#include "ExclusiveHolder.h"

namespace {

// Puts the first reader through four states and asks for each in text and in JSON. The second
// reader stays empty, so its text line and its "card" value are the same in every case.
TEST_F(DumpRig, ListReadersTellsEachReadersCard) {
    const struct {
        const char* name;
        const char* firstProfile; // nullptr: no card in the first reader
        bool hold;
        QString text;
        // Compared as a whole object, so an extra or missing key fails as well. "qor" is true or
        // false only where the card can be asked; with no card, or one in use, it is null.
        QJsonObject first;
    } cases[] = {
        {"no card",
         nullptr,
         false,
         "Virtual PCD 00 00: no card\nVirtual PCD 00 01: no card\n",
         {{"reader", "Virtual PCD 00 00"},
          {"card", false},
          {"inUse", false},
          {"qor", QJsonValue()}}},
        {"QOR card",
         "demo.json",
         false,
         "Virtual PCD 00 00: a card with the QOR application\nVirtual PCD 00 01: no card\n",
         {{"reader", "Virtual PCD 00 00"}, {"card", true}, {"inUse", false}, {"qor", true}}},
        {"foreign card",
         "foreign.json",
         false,
         "Virtual PCD 00 00: a card without the QOR application\nVirtual PCD 00 01: no card\n",
         {{"reader", "Virtual PCD 00 00"}, {"card", true}, {"inUse", false}, {"qor", false}}},
        {"card held by another program",
         "demo.json",
         true,
         "Virtual PCD 00 00: a card in use by another program\nVirtual PCD 00 01: no card\n",
         {{"reader", "Virtual PCD 00 00"}, {"card", true}, {"inUse", true}, {"qor", QJsonValue()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The card and holder of the previous round are gone by now; the reader has to be seen
        // empty before the next card goes in.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        std::unique_ptr<SimCard> card;
        if (c.firstProfile != nullptr) {
            card = std::make_unique<SimCard>(c.firstProfile, SimCard::FirstReaderPort);
            WaitForCard(*card);
        }
        // Declared after the card and so destroyed before it: the hold ends while the card is
        // still there.
        std::unique_ptr<ExclusiveHolder> holder;
        if (c.hold) {
            holder = std::make_unique<ExclusiveHolder>(FirstReader);
            ASSERT_TRUE(holder->Holding());
        }
        const DumpResult text = RunDump({"--list-readers"});
        EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
        EXPECT_EQ(text.out, c.text);
        const DumpResult json = RunDump({"--list-readers", "--json"});
        EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
        const QJsonArray readers = ParseJson(json)["readers"].toArray();
        // Stops here on a wrong count, because the next lines index both entries.
        ASSERT_EQ(readers.size(), 2);
        EXPECT_EQ(readers[0].toObject(), c.first);
        EXPECT_EQ(readers[1].toObject()["card"], QJsonValue(false));
    }
}

TEST_F(DumpRig, CardHeldByAnotherProgramHasItsOwnExitCode) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    WaitForCard(card, SecondReader);
    {
        // The inner block bounds the hold, so the same card is free again for the last run.
        ExclusiveHolder holder(SecondReader);
        ASSERT_TRUE(holder.Holding());
        // Covers the search without a reader name, in text and JSON, and the reader named
        // outright.
        for (const QStringList& arguments :
             {QStringList{}, QStringList{"--json"}, QStringList{"--reader", SecondReader}}) {
            const DumpResult held = RunDump(arguments);
            EXPECT_EQ(held.exitCode, 7) << arguments.join(' ').toStdString();
            // After the warning of the PC/SC call that was refused.
            EXPECT_TRUE(held.err.endsWith(
                "vennik-dump: the card in Virtual PCD 00 01 is in use by another program\n"))
                << held.err.toStdString();
            // Even with --json a refused card leaves standard output empty.
            EXPECT_TRUE(held.out.isEmpty());
        }
    }
    const DumpResult free = RunDump({"--json"});
    EXPECT_EQ(free.exitCode, 0) << free.err.toStdString();
}

} // namespace
