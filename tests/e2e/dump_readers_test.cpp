// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump and the readers on the rig: --list-readers with cards of every
// kind, a card another program holds alone, and reader names that are not
// ASCII, as pcsc-lite gives them in UTF-8.

#include "DumpRig.h"

#include "ExclusiveHolder.h"
#include "RenamedReaders.h"

namespace {

// Runs the dump program against two virtual readers and compares exit code, stdout and stderr with
// exact texts. A SimCard puts a card into a reader, WaitForCard holds the test back until the card
// is seen, and only then may an ExclusiveHolder take it or RunDump start. These objects act for as
// long as they live, so scope and declaration order decide what the program finds.
TEST_F(DumpRig, ListReadersTellsEachReadersCard) {
    const struct {
        const char* name;
        const char* firstProfile; // nullptr: no card in the first reader
        // Needs a firstProfile, since the holder takes the card in the first reader.
        bool hold;
        QString text;
        // Compared as a whole object, so an extra or missing key fails too. "qor" is null, not
        // false, where the application could not be looked for: no card, or a card held elsewhere.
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
        // The row before removed its card when its SimCard went out of scope; without this wait
        // the listing could still show that card.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        std::unique_ptr<SimCard> card;
        if (c.firstProfile != nullptr) {
            card = std::make_unique<SimCard>(c.firstProfile, SimCard::FirstReaderPort);
            WaitForCard(*card);
        }
        // Declared after the card, so it is destroyed first and lets go before the card leaves the
        // reader.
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
        // Both readers are listed, the empty one too; the entries are read by index below.
        ASSERT_EQ(readers.size(), 2);
        EXPECT_EQ(readers[0].toObject(), c.first);
        // Compared with a JSON false, since toBool() would take a missing key for false as well.
        EXPECT_EQ(readers[1].toObject()["card"], QJsonValue(false));
    }
}

TEST_F(DumpRig, CardHeldByAnotherProgramHasItsOwnExitCode) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    WaitForCard(card, SecondReader);
    {
        ExclusiveHolder holder(SecondReader);
        ASSERT_TRUE(holder.Holding());
        // Searching for a card, as text or JSON, and naming the reader must all end the same way.
        for (const QStringList& arguments :
             {QStringList{}, QStringList{"--json"}, QStringList{"--reader", SecondReader}}) {
            const DumpResult held = RunDump(arguments);
            // Apart from 3, which a named reader without a card gives: here a card is present but
            // cannot be read.
            EXPECT_EQ(held.exitCode, 7) << arguments.join(' ').toStdString();
            // After the warning of the PC/SC call that was refused.
            EXPECT_TRUE(held.err.endsWith(
                "vennik-dump: the card in Virtual PCD 00 01 is in use by another program\n"))
                << held.err.toStdString();
            // Even with --json nothing is written, not an empty object.
            EXPECT_TRUE(held.out.isEmpty());
        }
    }
    // The holder's scope has ended, so the same card now reads; this shows the refusals came from
    // the hold alone.
    const DumpResult free = RunDump({"--json"});
    EXPECT_EQ(free.exitCode, 0) << free.err.toStdString();
}

TEST_F(DumpRig, ReaderNamesThatAreNotAsciiAreShownAndChosenAsPcscGivesThem) {
    // Only the front part of the name changes: the readers keep their endings 00 00 and 00 01. The
    // renaming comes before the card, which is then awaited under the new name.
    RenamedReaders renamed(QStringLiteral("Lesegerät"));
    ASSERT_TRUE(renamed.Renamed());
    const QString first = QStringLiteral("Lesegerät 00 00");
    const QString second = QStringLiteral("Lesegerät 00 01");
    SimCard card("demo.json", SimCard::SecondReaderPort);
    // The temporary UTF-8 bytes live until the end of this statement, long enough for the call.
    WaitForCard(card, second.toUtf8().constData());

    const DumpResult list = RunDump({"--list-readers"});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, first + ": no card\n" + second + ": a card with the QOR application\n");
    const DumpResult listJson = RunDump({"--list-readers", "--json"});
    EXPECT_EQ(listJson.exitCode, 0) << listJson.err.toStdString();
    const QJsonArray readers = ParseJson(listJson)["readers"].toArray();
    ASSERT_EQ(readers.size(), 2);
    EXPECT_EQ(readers[0].toObject()["reader"].toString(), first);
    EXPECT_EQ(readers[1].toObject()["reader"].toString(), second);

    // No --reader here: the program has to pass over the empty first reader and find the card in
    // the second.
    const DumpResult text = RunDump({"--lang", "de"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("Reader: " + second + "\n")) << text.out.toStdString();
    const DumpResult json = RunDump({"--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(ParseJson(json)["reader"].toString(), second);

    // Chosen by the name as listed; the monitor's lines hold it whole, since
    // Windows-1252 has "ä".
    const DumpResult chosen = RunDump({"--reader", second, "--trace"});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_TRUE(chosen.out.startsWith("Reader: " + second + "\n")) << chosen.out.toStdString();
    EXPECT_TRUE(chosen.err.contains("[maroon] QOR gefunden in " + second + "\n"))
        << chosen.err.toStdString();
    // The named reader is empty while the other holds a good card; the program must report that
    // and not fall back to the other reader.
    const DumpResult empty = RunDump({"--reader", first});
    EXPECT_EQ(empty.exitCode, 3) << empty.err.toStdString();
    EXPECT_TRUE(empty.err.endsWith("vennik-dump: the reader \"" + first + "\" holds no card\n"))
        << empty.err.toStdString();
}

} // namespace
