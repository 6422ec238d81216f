// SPDX-License-Identifier: GPL-3.0-or-later
// Key export: the key file of each key number, the key record layout, the
// monitor lines of an export and the busy flag around it.

#include "CertificateFileCard.h"
#include "Fixture.h"
#include "card/CertificateCard.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

namespace {

// Byte 2 = 03 and byte 6 = 02: part 1 at offsets 4 and 5, part 2 at offset 8.
const std::string ExampleRecord = "00 00 03 00 AB CD 02 00 EF";

// Joins the key functions to a card double. Commands go from access to connector, card supplies
// the answers and notes the busy flag, and monitor writes each exchange into lines, where the
// tests read it back. The tests that loop over rows use one fixture for the whole table, so they
// clear the lines and the sent commands themselves.
class KeyExportTest : public testing::Test {
protected:
    // Without logging lines would stay empty, and Commands() and the comparisons of log lines
    // would find nothing. The record is the good one; tests that need another replace it.
    KeyExportTest() {
        monitor.Log().SetLogging(true);
        card.record = HexTextToBytes(ExampleRecord);
    }

    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const LogLine& line : lines.Lines()) {
            if (line.text.starts_with("Card,APDU;")) {
                // "Card,APDU;" is 10 characters long; what follows is the command text as it was
                // given, with its mix of upper and lower case.
                commands.push_back(line.text.substr(10));
            }
        }
        return commands;
    }

    // Owned by access, which takes the pointer over in the next line. The reference only keeps the
    // double within reach of the tests and is valid as long as access lives.
    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    CertificateFileCard card{connector, access};
    LogLines lines;
    // Declared after lines and access, which it is built on, and therefore destroyed before them.
    CardMonitor monitor{lines, access};
};

struct KeyFileCase {
    std::int32_t key;
    std::string filePart; // empty: no such key file
    Bytes selected;       // the file identifier sent
};

// Keys 0 to 14 give E0 plus the number, so 14 is EE. Keys 15 to 25 give E6 plus the number, so 15
// is F5 and 25 is FF; EF to F4 are skipped. The numbers just outside, 26 and -1, have no file.
const KeyFileCase keyFileCases[] = {
    {0, "20 e0", {0x20, 0xE0}},
    {1, "20 e1", {0x20, 0xE1}},
    {9, "20 e9", {0x20, 0xE9}},
    {10, "20 eA", {0x20, 0xEA}},
    {14, "20 eE", {0x20, 0xEE}},
    {15, "20 f5", {0x20, 0xF5}},
    {16, "20 f6", {0x20, 0xF6}},
    {25, "20 fF", {0x20, 0xFF}},
    {26, "", {}},
    {-1, "", {}},
};

TEST_F(KeyExportTest, KeyFilePartByKeyNumber) {
    for (const KeyFileCase& c : keyFileCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyFilePart(c.key), c.filePart);
    }
}

TEST_F(KeyExportTest, ReadKeyRecordSelectsTheKeyFile) {
    for (const KeyFileCase& c : keyFileCases) {
        SCOPED_TRACE(c.key);
        lines.Clear();
        connector.sent.clear();
        std::string part1;
        std::string part2;

        const bool read = ReadKeyRecord(access, c.key, part1, part2);

        // An unusable number must be noticed before the first command, so not even the SELECT of
        // the master file may go out.
        if (c.filePart.empty()) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(connector.sent.empty()) << "no SELECT of a file that cannot be named";
            continue;
        }
        EXPECT_TRUE(read);
        // The order matters: each SELECT works from the file selected before it, and the record is
        // read from the file selected last.
        const std::vector<std::string> expected = {
            SelectMasterFileCommand, SelectDedicatedFileCommand, "00 A4 00 0C 02 " + c.filePart,
            ReadKeyRecordCommand};
        EXPECT_EQ(Commands(), expected);
        ASSERT_EQ(connector.sent.size(), 4u);
        // Compares the bytes as well as the text: "20 eA" has to arrive as 20 EA.
        Bytes keySelect = {0x00, 0xA4, 0x00, 0x0C, 0x02};
        keySelect.insert(keySelect.end(), c.selected.begin(), c.selected.end());
        EXPECT_EQ(connector.sent[2], keySelect);
        EXPECT_EQ(connector.sent[3], (Bytes{0x00, 0xB2, 0x86, 0x00, 0x00}));
        // The parts come back as hex digits without the blanks of the record text.
        EXPECT_EQ(part1, "ABCD");
        EXPECT_EQ(part2, "EF");
    }
}

struct RecordCase {
    const char* name;
    std::string record;
    // False for a record that cannot be split; the parts of the row are then not used.
    bool holdsKey;
    std::string part1;
    std::string part2;
};

// Each length counts one byte more than the part it announces. In the example L1 is 03 at byte 2,
// so byte 3 is skipped and AB CD follow; L2 then stands at byte 3 + 3 = 6, and its 02 covers the
// skipped byte 7 and EF. A length of 1 is therefore an empty part and still a key, while a length
// of 0 is refused. The skipped bytes and anything after part 2 may have any value.
const RecordCase recordCases[] = {
    {"the example", ExampleRecord, true, "ABCD", "EF"},
    {"bytes not examined may hold anything", "FF 7E 03 C3 AB CD 02 5A EF 01 02 03", true, "ABCD",
     "EF"},
    {"one-byte parts are empty", "00 00 01 00 01 00", true, "", ""},
    {"longer parts", "01 02 04 00 11 22 33 03 00 44 55", true, "112233", "4455"},
    {"no record", "", false, "", ""},
    {"record ends before L1", "00 00", false, "", ""},
    {"L1 of 0", "00 00 00 00 01 00", false, "", ""},
    {"record ends inside part 1", "00 00 05 00 AB", false, "", ""},
    {"record ends before L2", "00 00 03 00 AB CD", false, "", ""},
    {"L2 of 0", "00 00 03 00 AB CD 00 00 EF", false, "", ""},
    {"record ends inside part 2", "00 00 03 00 AB CD 03 00 EF", false, "", ""},
    {"L1 of 255 in a short record", "00 00 FF 00 AB CD 02 00 EF", false, "", ""},
};

TEST_F(KeyExportTest, SplitKeyRecordReadsOnlyInsideTheRecord) {
    for (const RecordCase& c : recordCases) {
        SCOPED_TRACE(c.name);
        // Shows that a refused record writes neither part, even when part 1 was complete and only
        // L2 is missing or too long.
        std::string part1 = "untouched";
        std::string part2 = "untouched";
        // Takes the record as hex text, not as bytes; only the card double needs it converted.
        EXPECT_EQ(SplitKeyRecord(c.record, part1, part2), c.holdsKey);
        EXPECT_EQ(part1, c.holdsKey ? c.part1 : "untouched");
        EXPECT_EQ(part2, c.holdsKey ? c.part2 : "untouched");
    }
}

TEST_F(KeyExportTest, ExportLogsInOrderAndHandsOutTheKeyText) {
    const char* keyText = nullptr;

    ASSERT_EQ(ExportKey(access, 1, &keyText), 0);

    ASSERT_NE(keyText, nullptr);
    EXPECT_STREQ(keyText, "ABCD\r\nEF");
    // The caller gets a pointer into the response buffer of access, not a copy, so it must not
    // free it and has to use it before the buffer changes.
    EXPECT_EQ(keyText, access.ResponseBuffer().c_str());
    // A blank line and the heading come before the first command, and the success line only after
    // the last answer. Each Result line shows the data followed by the status bytes 90 00.
    const std::vector<LogLine> expected = {
        {" ", std::nullopt},
        {Cp1252("Schlüssel exportieren"), LogColour::Blue},
        {"Card,APDU;00 A4 00 0C 02 3F 00", std::nullopt},
        {"Result;   90 00", LogColour::Black},
        {"Card,APDU;00 A4 00 0C 02 10 00", std::nullopt},
        {"Result;   90 00", LogColour::Black},
        {"Card,APDU;00 A4 00 0C 02 20 e1", std::nullopt},
        {"Result;   90 00", LogColour::Black},
        {"Card,APDU;00 b2 86 00 00", std::nullopt},
        {"Result;   00 00 03 00 AB CD 02 00 EF 90 00", LogColour::Black},
        {Cp1252("Schlüssel #1 wurde exportiert"), LogColour::Blue},
    };
    EXPECT_EQ(lines.Lines(), expected);
}

struct ShownNumberCase {
    std::int32_t key;
    const char* line;
};

// Keys from 10 on have a hex digit in their file name, such as eA for 10, but the log line must
// still say #10.
TEST_F(KeyExportTest, ExportShowsTheKeyNumberInDecimal) {
    const ShownNumberCase cases[] = {{1, "Schlüssel #1 wurde exportiert"},
                                     {10, "Schlüssel #10 wurde exportiert"},
                                     {14, "Schlüssel #14 wurde exportiert"},
                                     {25, "Schlüssel #25 wurde exportiert"}};
    for (const ShownNumberCase& c : cases) {
        SCOPED_TRACE(c.key);
        lines.Clear();
        const char* keyText = nullptr;
        ASSERT_EQ(ExportKey(access, c.key, &keyText), 0);
        EXPECT_EQ(lines.Lines().back(), (LogLine{Cp1252(c.line), LogColour::Blue}));
    }
}

struct ExportFailureCase {
    const char* name;
    // Positions of the commands that the card refuses, counted from 0.
    std::set<std::size_t> refused;
    std::string record;
    // Includes the refused command: with {1} refused, two commands have gone out and nothing
    // follows.
    std::size_t commandsSent;
};

// The first four rows stop at one command each. In the last one the card accepts all four, but L2
// is 05 and only EF follows its skipped byte, so the export fails while splitting the record.
const ExportFailureCase exportFailureCases[] = {
    {"SELECT 3F00 refused", {0}, ExampleRecord, 1},
    {"SELECT 1000 refused", {1}, ExampleRecord, 2},
    {"SELECT of the key file refused", {2}, ExampleRecord, 3},
    {"READ RECORD refused", {3}, ExampleRecord, 4},
    {"record shorter than its lengths", {}, "00 00 03 00 AB CD 05 00 EF", 4},
};

TEST_F(KeyExportTest, FailedExportHandsOutNothing) {
    for (const ExportFailureCase& c : exportFailureCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        card.busyWhileSent.clear();
        card.refused = c.refused;
        card.record = HexTextToBytes(c.record);
        // Leaves old text in the response buffer, so the null check below also shows that a failed
        // export does not hand out what an earlier command left there.
        access.ReplaceResponseBuffer("previous");
        const char* keyText = nullptr;

        EXPECT_EQ(ExportKey(access, 1, &keyText), -1);

        EXPECT_EQ(keyText, nullptr);
        EXPECT_EQ(connector.sent.size(), c.commandsSent);
        EXPECT_FALSE(access.CardBusy());
        // Ends the test before the two index accesses below could reach past the end.
        ASSERT_GE(lines.Lines().size(), 2u);
        EXPECT_EQ(lines.Lines()[0].text, " ");
        EXPECT_EQ(lines.Lines()[1].text, Cp1252("Schlüssel exportieren"));
        // The heading may be logged for a failed export, the success line may not.
        EXPECT_EQ(lines.Lines().back().text.find("wurde exportiert"), std::string::npos);
    }
}

struct BusyCase {
    const char* name;
    bool busyBefore;
    std::set<std::size_t> refused;
    std::int32_t result;
    bool busyAfter;
    // The flag as the card double saw it at each command, so its length is also the number of
    // commands sent.
    std::vector<bool> busyWhileSent;
};

// Result 1 means busy: the flag belongs to someone else and must stay set. When the export has set
// the flag itself, it has to clear it on success and on failure alike; the row refusing command 1
// sees it set for two commands and cleared afterwards.
const BusyCase busyCases[] = {
    {"busy: refused, nothing sent, flag kept", true, {}, 1, true, {}},
    {"export holds the flag for all four commands", false, {}, 0, false, {true, true, true, true}},
    {"a failed export clears the flag", false, {1}, -1, false, {true, true}},
};

TEST_F(KeyExportTest, BusyFlagAroundTheExport) {
    for (const BusyCase& c : busyCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        card.busyWhileSent.clear();
        card.refused = c.refused;
        // Set for every row, because the first row leaves the flag on and the next export would
        // then be refused.
        access.SetCardBusy(c.busyBefore);
        const char* keyText = nullptr;

        EXPECT_EQ(ExportKey(access, 1, &keyText), c.result);

        EXPECT_EQ(access.CardBusy(), c.busyAfter);
        EXPECT_EQ(card.busyWhileSent, c.busyWhileSent);
        if (c.busyBefore) {
            EXPECT_TRUE(lines.Lines().empty()) << "nothing logged when busy";
        }
    }
}

TEST_F(KeyExportTest, KeyTextStaysUntilTheNextCommand) {
    const char* keyText = nullptr;
    ASSERT_EQ(ExportKey(access, 1, &keyText), 0);
    // Read before the next command on purpose; afterwards keyText may no longer be used.
    EXPECT_STREQ(keyText, "ABCD\r\nEF");
    const char* response = nullptr;
    ASSERT_EQ(access.CardCommand("00 A4 00 0C 02 3F 00", &response), 0);
    // The SELECT is answered with status bytes only, so the buffer that held the key text is now
    // empty.
    EXPECT_EQ(access.ResponseBuffer(), "");
}

} // namespace
