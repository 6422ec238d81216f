// SPDX-License-Identifier: GPL-3.0-or-later
// ReadCertificate: the READ BINARY commands it sends, what it stores and how
// it ends, against a card double that answers from a certificate file.

#include "CertificateFileCard.h"
#include "Fixture.h"
#include "card/CertificateCard.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <cstdio>
#include <cstring>

namespace {

// The buffer the read sequence gives the read.
constexpr std::int32_t BufferSize = 0x8000;
// No read can store a negative number of bytes, so finding this value afterwards proves that the
// count was not written.
constexpr std::int32_t Untouched = -7;

// The READ BINARY command texts of blocks full blocks of 256 bytes from offset 0.
std::vector<std::string> FullBlocks(std::size_t blocks) {
    std::vector<std::string> commands;
    for (std::size_t block = 0; block < blocks; ++block) {
        char text[32];
        // The block number is the high byte of the offset and the low byte is 00, so block 11
        // gives "00 b0 0B00 00", offset 2816. The last 00 asks for up to 256 bytes.
        std::snprintf(text, sizeof text, "00 b0 %02zX00 00", block);
        commands.push_back(text);
    }
    return commands;
}

// Takes the list by value and so extends a copy; a row can build on FullBlocks in a single
// expression.
std::vector<std::string> Then(std::vector<std::string> commands, const std::string& last) {
    commands.push_back(last);
    return commands;
}

// The command texts of a read: the SELECT of 1110, then the READ BINARYs.
std::vector<std::string> AfterSelect(const std::vector<std::string>& reads) {
    // Expected lists name only the reads; the SELECT is put in front here because a read that is
    // not refused as busy begins with it.
    std::vector<std::string> commands = {SelectCertificateCommand};
    commands.insert(commands.end(), reads.begin(), reads.end());
    return commands;
}

// Lets ReadCertificate run against a certificate file held in card. What was sent can be checked
// in two ways: as text from the log through Commands(), or as bytes in connector.sent, which does
// not depend on the log keeping its lines.
class CertificateReadTest : public testing::Test {
protected:
    // Needed by Commands() and by the tests that look for the heading and the red lines.
    CertificateReadTest() { monitor.Log().SetLogging(true); }

    // The command texts of the exchanges, as logged.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const LogLine& line : lines.Lines()) {
            if (line.text.starts_with("Card,APDU;")) {
                // Drops the 10 characters of "Card,APDU;" and keeps the command text.
                commands.push_back(line.text.substr(10));
            }
        }
        return commands;
    }

    // access becomes the owner in the next line; the reference stays usable as long as access
    // lives.
    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    CertificateFileCard card{connector, access};
    LogLines lines;
    CardMonitor monitor{lines, access};
};

struct ReadCase {
    const char* name;
    std::size_t total;      // what the header announces in all
    std::size_t fileSize;   // what the card holds
    std::size_t blockLimit; // what the card sends for Le 00
    // The card then answers with a full block even when the command asks for fewer bytes.
    bool ignoreLe;
    std::vector<std::string> reads; // READ BINARY command texts
    // Expected count; it can be larger than total, because bytes sent beyond the announced size
    // are kept.
    std::size_t stored;
};

// While more than 256 bytes are left, or exactly 256, Le is 00; a smaller rest is asked for by its
// size: 804 - 3 * 256 = 36, hex 24. The next offset follows from the bytes received, not from the
// block number: with 200 per block it goes 00C8, 0190, 0258, 0320, and 4 bytes remain. For 3004
// the rest is 188, hex BC; a card that ignores Le sends 256 there, so 12 * 256 = 3072 bytes are
// stored.
const ReadCase readCases[] = {
    {"804 bytes, last block asked for with its size",
     804,
     804,
     256,
     false,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 24"},
     804},
    {"1024 bytes, four full blocks",
     1024,
     1024,
     256,
     false,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 00"},
     1024},
    {"a remainder of exactly 256 is one more block with Le 00",
     768,
     768,
     256,
     false,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00"},
     768},
    {"header says 200, card sends 256: one command, all kept",
     200,
     256,
     256,
     false,
     {"00 b0 0000 00"},
     256},
    {"a card sending 200 bytes per block",
     804,
     804,
     200,
     false,
     {"00 b0 0000 00", "00 b0 00C8 00", "00 b0 0190 00", "00 b0 0258 00", "00 b0 0320 04"},
     804},
    {"2051 bytes: the same commands as ever", 2051, 2051, 256, false,
     Then(FullBlocks(8), "00 b0 0800 03"), 2051},
    {"3004 bytes, read whole", 3004, 3004, 256, false, Then(FullBlocks(11), "00 b0 0B00 BC"), 3004},
    {"3004 bytes from a card that sends more than asked", 3004, 3100, 256, true,
     Then(FullBlocks(11), "00 b0 0B00 BC"), 3072},
    {"the header alone", 4, 4, 256, false, {"00 b0 0000 00"}, 4},
};

TEST_F(CertificateReadTest, ReadsInBlocksAndStoresWhatCame) {
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        card.file = CertificateFile(c.total, c.fileSize);
        card.blockLimit = c.blockLimit;
        card.ignoreLe = c.ignoreLe;
        // The 16 extra bytes lie behind the size that the read is told. With the fill value EE, a
        // write past the stored bytes or past that size shows up in the checks below.
        std::vector<std::uint8_t> buffer(BufferSize + 16, 0xEE);
        std::int32_t count = Untouched;

        EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

        EXPECT_EQ(Commands(), AfterSelect(c.reads));
        ASSERT_EQ(count, static_cast<std::int32_t>(c.stored));
        EXPECT_EQ(std::memcmp(buffer.data(), card.file.data(), c.stored), 0);
        EXPECT_EQ(buffer[c.stored], 0xEE) << "nothing written past the stored bytes";
        EXPECT_EQ(buffer[BufferSize], 0xEE) << "nothing written past the buffer";
    }
}

// The monitor log is trimmed long before 128 commands, so the commands are
// taken as the connector sent them.
TEST_F(CertificateReadTest, ReachesTheLastOffsetAReadCanAddress) {
    card.file = CertificateFile(0x8000, 0x8000);
    std::vector<std::uint8_t> buffer(BufferSize);
    std::int32_t count = Untouched;

    ASSERT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

    // One SELECT and 128 reads of 256 bytes, which make 32768.
    ASSERT_EQ(connector.sent.size(), 129u);
    for (std::size_t block = 0; block < 128; ++block) {
        // READ BINARY has 15 bits for the offset, since the top bit of its first parameter byte
        // has another meaning. Block 127 starts at 7F00 and ends with the last byte that full
        // blocks can reach; a block 128 would need 80 in that byte.
        EXPECT_EQ(connector.sent[block + 1],
                  (Bytes{0x00, 0xB0, static_cast<std::uint8_t>(block), 0x00, 0x00}));
    }
    ASSERT_EQ(count, 0x8000);
    EXPECT_EQ(std::memcmp(buffer.data(), card.file.data(), 0x8000), 0);
}

struct HeaderKindCase {
    const char* name;
    const char* header; // the file's first bytes
    // May be larger than the size the header states, to show that the read stops at the stated
    // size and not at the end of the file.
    std::size_t fileSize;
    std::vector<std::string> reads;
    std::size_t stored;
};

// 81 FF states 255 + 3 = 258 bytes: one full block, then 2 more, although the file has 300. With
// 83, bytes 2 and 3 are 01 00, so 256 + 4 = 260 bytes are read of 4000. The last header gives 3004
// bytes but does not start with 30, so the read ends at 2051 = 8 * 256 + 3.
const HeaderKindCase headerKindCases[] = {
    {"one length byte: 203 bytes in one block", "30 81 C8", 203, FullBlocks(1), 203},
    {"one length byte: 258 bytes, the last two asked for", "30 81 FF", 300,
     Then(FullBlocks(1), "00 b0 0100 02"), 258},
    {"short form: 129 bytes", "30 7F", 129, FullBlocks(1), 129},
    {"three length bytes: as far as bytes 2 and 3 say", "30 83 01 00 00", 4000,
     Then(FullBlocks(1), "00 b0 0100 04"), 260},
    {"no SEQUENCE: the first 2051 bytes, as ever", "31 82 0B B8", 3004,
     Then(FullBlocks(8), "00 b0 0800 03"), 2051},
};

TEST_F(CertificateReadTest, HeadersThatStateNoBiggerCertificate) {
    for (const HeaderKindCase& c : headerKindCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        const std::string header = HexTextToBytes(c.header);
        // Overwrites as many bytes as the header has, so the file keeps its length and only its
        // beginning changes.
        card.file = CertificateFile(c.fileSize, c.fileSize).replace(0, header.size(), header);
        std::vector<std::uint8_t> buffer(BufferSize);
        std::int32_t count = Untouched;

        EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

        EXPECT_EQ(Commands(), AfterSelect(c.reads));
        ASSERT_EQ(count, static_cast<std::int32_t>(c.stored));
        EXPECT_EQ(std::memcmp(buffer.data(), card.file.data(), c.stored), 0);
    }
}

TEST_F(CertificateReadTest, HeadingFollowsTheSelect) {
    card.file = CertificateFile(804, 804);
    std::vector<std::uint8_t> buffer(BufferSize);
    std::int32_t count = Untouched;
    ASSERT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

    ASSERT_GE(lines.Lines().size(), 4u);
    EXPECT_EQ(lines.Lines()[0], (LogLine{"Card,APDU;00 A4 00 0C 02 11 10", std::nullopt}));
    EXPECT_EQ(lines.Lines()[1], (LogLine{"Result;   90 00", LogColour::Black}));
    // The heading stands between the SELECT and the first read, so a refused SELECT leaves no
    // heading behind.
    EXPECT_EQ(lines.Lines()[2], (LogLine{"Lese Zertifikat", LogColour::Blue}));
    EXPECT_EQ(lines.Lines()[3], (LogLine{"Card,APDU;00 b0 0000 00", std::nullopt}));
}

// No red line: the read failed before it knew a size to read to, and the
// monitor's exchange lines say why.
const char* const Unsaid = nullptr;

struct FailureCase {
    const char* name;
    std::size_t total;
    std::size_t fileSize;
    // Positions count the SELECT as 0, here and in rawAnswers, so 1 is the first READ BINARY.
    std::set<std::size_t> refused;
    // Answers that replace the normal one at a position. 90 00 alone reports success without data,
    // which must end the read instead of repeating it for ever at the same offset.
    std::map<std::size_t, Bytes> rawAnswers;
    std::vector<std::string> commands; // READ BINARY command texts
    bool headingLogged;
    // The expected red line, or Unsaid when there must be none.
    const char* redLine; // UTF-8
};

// The byte count in a red line is what had been stored before the failing command. Refusing
// command 3, the third read, leaves 2 * 256 = 512. With a file of 2900 bytes the last read at 2816
// ends in 62 82 and its data is not counted. With 2700 bytes the eleventh read brings 140, the
// next one starts at 2700, hex 0A8C, and asks with Le 00 because 304 are still open. A stated size
// of 32769 is one above the reach, so the read gives up after the first block, which held the
// header.
const FailureCase failureCases[] = {
    {"SELECT refused: no heading, no read", 804, 804, {0}, {}, {}, false, Unsaid},
    {"first READ BINARY refused", 804, 804, {1}, {}, {"00 b0 0000 00"}, true, Unsaid},
    {"a later READ BINARY refused drops what was read",
     804,
     804,
     {3},
     {},
     FullBlocks(3),
     true,
     "Zertifikat unvollständig: 512 von 804 Bytes"},
    {"first answer of three bytes has no size", 804, 3, {}, {}, FullBlocks(1), true, Unsaid},
    {"first answer without data", 804, 804, {}, {{1, {0x90, 0x00}}}, FullBlocks(1), true, Unsaid},
    {"a later answer without data ends the read",
     804,
     804,
     {},
     {{2, {0x90, 0x00}}},
     FullBlocks(2),
     true,
     "Zertifikat unvollständig: 256 von 804 Bytes"},
    {"the file ends within the last block: 62 82",
     3004,
     2900,
     {},
     {},
     Then(FullBlocks(11), "00 b0 0B00 BC"),
     true,
     "Zertifikat unvollständig: 2816 von 3004 Bytes"},
    {"the file ends where the last block starts: 6B 00",
     3004,
     2816,
     {},
     {},
     Then(FullBlocks(11), "00 b0 0B00 BC"),
     true,
     "Zertifikat unvollständig: 2816 von 3004 Bytes"},
    {"a short block, then past the end: 6B 00",
     3004,
     2700,
     {},
     {},
     Then(FullBlocks(11), "00 b0 0A8C 00"),
     true,
     "Zertifikat unvollständig: 2700 von 3004 Bytes"},
    {"a header stating one byte more than a read reaches",
     0x8001,
     0x8001,
     {},
     {},
     FullBlocks(1),
     true,
     "Zertifikat zu groß: 32769 Bytes"},
    {"a header stating 65539 bytes",
     65539,
     4000,
     {},
     {},
     FullBlocks(1),
     true,
     "Zertifikat zu groß: 65539 Bytes"},
};

TEST_F(CertificateReadTest, FailuresLeaveTheCountUnset) {
    for (const FailureCase& c : failureCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        card.file = CertificateFile(c.total, c.fileSize);
        // Refusals and raw answers are set anew for every row, so none carries over from the row
        // before.
        card.refused = c.refused;
        card.rawAnswers = c.rawAnswers;
        std::vector<std::uint8_t> buffer(BufferSize);
        std::int32_t count = Untouched;

        EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), -1);

        // A failed read may have filled part of the buffer, but it must not report a count that
        // makes those bytes look like a certificate.
        EXPECT_EQ(count, Untouched);
        EXPECT_EQ(Commands(), AfterSelect(c.commands));
        const bool heading =
            std::any_of(lines.Lines().begin(), lines.Lines().end(),
                        [](const LogLine& l) { return l.text == "Lese Zertifikat"; });
        EXPECT_EQ(heading, c.headingLogged);
        std::vector<LogLine> red;
        std::copy_if(lines.Lines().begin(), lines.Lines().end(), std::back_inserter(red),
                     [](const LogLine& l) { return l.colour == LogColour::Red; });
        // Unsaid is a null pointer and is tested first, so Cp1252 is only given real text.
        // Comparing whole lists also catches a second red line.
        const std::vector<LogLine> expectedRed =
            c.redLine == Unsaid ? std::vector<LogLine>{}
                                : std::vector<LogLine>{{Cp1252(c.redLine), LogColour::Red}};
        EXPECT_EQ(red, expectedRed);
    }
}

TEST_F(CertificateReadTest, BusyRefusesWithoutCardTraffic) {
    card.file = CertificateFile(804, 804);
    access.SetCardBusy(true);
    std::vector<std::uint8_t> buffer(BufferSize);
    std::int32_t count = Untouched;

    // 1 tells a busy card from a failed read, which gives -1. The check comes before the SELECT,
    // so neither the card nor the log notices the attempt.
    EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 1);

    EXPECT_EQ(count, Untouched);
    EXPECT_TRUE(connector.sent.empty());
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_TRUE(access.CardBusy()) << "the holder's flag stays set";
}

TEST_F(CertificateReadTest, DoesNotHoldTheBusyFlag) {
    card.file = CertificateFile(804, 804);
    std::vector<std::uint8_t> buffer(BufferSize);
    std::int32_t count = Untouched;

    ASSERT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

    // Five commands, the SELECT and four reads for 804 bytes, each seen with the flag off.
    // ReadCertificate refuses when the flag is set but does not set it itself, unlike ExportKey,
    // which holds it during its commands.
    EXPECT_EQ(card.busyWhileSent, std::vector<bool>(5, false));
    EXPECT_FALSE(access.CardBusy());
}

TEST_F(CertificateReadTest, WithoutACardTheReadFails) {
    connector.DisconnectCard();
    std::vector<std::uint8_t> buffer(BufferSize);
    std::int32_t count = Untouched;
    // A missing card counts as a failure, -1, and not as busy; the count stays unwritten as with
    // other failures.
    EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), -1);
    EXPECT_EQ(count, Untouched);
}

} // namespace
