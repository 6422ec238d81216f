// ReadCertificate: the READ BINARY commands it sends, what it stores and how
// it ends, against a card double that answers from a certificate file.

#include "CertificateFileCard.h"
#include "Fixture.h"
#include "card/CertificateCard.h"

#include <array>
#include <cstring>

namespace {

constexpr std::int32_t BufferSize = 2051;
constexpr std::int32_t Untouched = -7;

class CertificateReadTest : public testing::Test {
protected:
    CertificateReadTest() { monitor.Log().SetLogging(true); }

    // The command texts of the exchanges, as logged.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const LogLine& line : lines.Lines()) {
            if (line.text.starts_with("Card,APDU;")) {
                commands.push_back(line.text.substr(10));
            }
        }
        return commands;
    }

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
    bool ignoreLe;
    std::vector<std::string> reads; // READ BINARY command texts
    std::size_t stored;
};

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
    {"65535-byte header: read up to the buffer and no further",
     65539,
     4000,
     256,
     false,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 00", "00 b0 0400 00",
      "00 b0 0500 00", "00 b0 0600 00", "00 b0 0700 00", "00 b0 0800 03"},
     2051},
    {"a card that sends more than asked beyond the buffer",
     65539,
     4000,
     256,
     true,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 00", "00 b0 0400 00",
      "00 b0 0500 00", "00 b0 0600 00", "00 b0 0700 00", "00 b0 0800 03"},
     2051},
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
        std::array<std::uint8_t, BufferSize + 16> buffer{};
        buffer.fill(0xEE);
        std::int32_t count = Untouched;

        EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

        std::vector<std::string> expected = {SelectCertificateCommand};
        expected.insert(expected.end(), c.reads.begin(), c.reads.end());
        EXPECT_EQ(Commands(), expected);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.stored));
        EXPECT_EQ(std::memcmp(buffer.data(), card.file.data(), c.stored), 0);
        EXPECT_EQ(buffer[c.stored], 0xEE) << "nothing written past the stored bytes";
        EXPECT_EQ(buffer[BufferSize], 0xEE) << "nothing written past the buffer";
    }
}

TEST_F(CertificateReadTest, HeadingFollowsTheSelect) {
    card.file = CertificateFile(804, 804);
    std::array<std::uint8_t, BufferSize> buffer{};
    std::int32_t count = Untouched;
    ASSERT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

    ASSERT_GE(lines.Lines().size(), 4u);
    EXPECT_EQ(lines.Lines()[0], (LogLine{"Card,APDU;00 A4 00 0C 02 11 10", std::nullopt}));
    EXPECT_EQ(lines.Lines()[1], (LogLine{"Result;   90 00", LogColour::Black}));
    EXPECT_EQ(lines.Lines()[2], (LogLine{"Lese Zertifikat", LogColour::Blue}));
    EXPECT_EQ(lines.Lines()[3], (LogLine{"Card,APDU;00 b0 0000 00", std::nullopt}));
}

struct FailureCase {
    const char* name;
    std::size_t fileSize;
    std::set<std::size_t> refused;
    std::map<std::size_t, Bytes> rawAnswers;
    std::vector<std::string> commands;
    bool headingLogged;
};

const FailureCase failureCases[] = {
    {"SELECT refused: no heading, no read", 804, {0}, {}, {SelectCertificateCommand}, false},
    {"first READ BINARY refused", 804, {1}, {}, {SelectCertificateCommand, "00 b0 0000 00"}, true},
    {"a later READ BINARY refused drops what was read",
     804,
     {3},
     {},
     {SelectCertificateCommand, "00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00"},
     true},
    {"first answer of three bytes has no size",
     3,
     {},
     {},
     {SelectCertificateCommand, "00 b0 0000 00"},
     true},
    {"first answer without data",
     804,
     {},
     {{1, {0x90, 0x00}}},
     {SelectCertificateCommand, "00 b0 0000 00"},
     true},
    {"a later answer without data ends the read",
     804,
     {},
     {{2, {0x90, 0x00}}},
     {SelectCertificateCommand, "00 b0 0000 00", "00 b0 0100 00"},
     true},
};

TEST_F(CertificateReadTest, FailuresLeaveTheCountUnset) {
    for (const FailureCase& c : failureCases) {
        SCOPED_TRACE(c.name);
        lines.Clear();
        connector.sent.clear();
        card.file = CertificateFile(804, c.fileSize);
        card.refused = c.refused;
        card.rawAnswers = c.rawAnswers;
        std::array<std::uint8_t, BufferSize> buffer{};
        std::int32_t count = Untouched;

        EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), -1);

        EXPECT_EQ(count, Untouched);
        EXPECT_EQ(Commands(), c.commands);
        const bool heading =
            std::any_of(lines.Lines().begin(), lines.Lines().end(),
                        [](const LogLine& l) { return l.text == "Lese Zertifikat"; });
        EXPECT_EQ(heading, c.headingLogged);
    }
}

TEST_F(CertificateReadTest, BusyRefusesWithoutCardTraffic) {
    card.file = CertificateFile(804, 804);
    access.SetCardBusy(true);
    std::array<std::uint8_t, BufferSize> buffer{};
    std::int32_t count = Untouched;

    EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 1);

    EXPECT_EQ(count, Untouched);
    EXPECT_TRUE(connector.sent.empty());
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_TRUE(access.CardBusy()) << "the holder's flag stays set";
}

TEST_F(CertificateReadTest, DoesNotHoldTheBusyFlag) {
    card.file = CertificateFile(804, 804);
    std::array<std::uint8_t, BufferSize> buffer{};
    std::int32_t count = Untouched;

    ASSERT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), 0);

    EXPECT_EQ(card.busyWhileSent, std::vector<bool>(5, false));
    EXPECT_FALSE(access.CardBusy());
}

TEST_F(CertificateReadTest, WithoutACardTheReadFails) {
    connector.DisconnectCard();
    std::array<std::uint8_t, BufferSize> buffer{};
    std::int32_t count = Untouched;
    EXPECT_EQ(ReadCertificate(access, buffer.data(), BufferSize, &count), -1);
    EXPECT_EQ(count, Untouched);
}

} // namespace
