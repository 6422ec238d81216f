// SPDX-License-Identifier: GPL-3.0-or-later
// The card's answers against byte strings written out by hand.

#include "SimTestCard.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Single commands go to a simulated card and the answers, data followed by a two-byte status word,
// are compared as hex text. Table cases build a new card each, send the commands that select a
// file, and check just the last answer. The tables cover data objects and files, status words for
// refused commands, and commands whose length does not add up. The plain tests deal with other
// profiles, a whole file read in blocks, a reset and random commands. The selected file is the
// state that commands share.
struct Exchange {
    const char* name;
    // Commands sent first, their answers not checked: the selection they make.
    std::vector<std::string> before;
    std::string command;
    std::string answer;
};

void PrintTo(const Exchange& e, std::ostream* os) {
    *os << e.name;
}

class CardAnswers : public ::testing::TestWithParam<Exchange> {};

TEST_P(CardAnswers, AnswerIsTheHandWrittenBytes) {
    VirtualCard card(ParseCardProfile(TestProfileJson(), "."));
    // A setup command that goes wrong is not reported here; it shows up as an unexpected answer to
    // the checked command.
    for (const std::string& command : GetParam().before) {
        Ask(card, command);
    }
    EXPECT_EQ(Ask(card, GetParam().command), GetParam().answer);
}

// Objects nest as tag, length and value, so a changed item also changes the length around it: in
// the one-month report E3 0F spans 5, 3, 3, 2 and 2 bytes. Key files do not run on without a gap:
// 20 E1 holds key 1 and 20 EE key 14, but key 15 is in 20 F5 and key 25 in 20 FF. Certificate
// offsets count towards 300 bytes: 01 2A is 298, so asking for 4 gives the last 2 with 62 82,
// while Le 00 takes what is left with 90 00.
const Exchange DataObjects[] = {
    {"SelectQor", {}, "00 A4 04 00 08 D2 76 00 01 48 51 4F 52", "90 00"},
    {"StatusWithCountry",
     {},
     "00 CA 01 F1 00",
     "C1 01 05 C2 03 31 2E 30 C3 06 4D FC 6C 6C 65 72 C4 04 FF FF FF FF C5 02 0A 1B "
     "C6 02 03 D2 D5 02 01 14 C7 03 20 12 05 C8 04 00 00 01 00 C9 01 07 90 00"},
    // The card's order, distances from the earliest month 11/2008.
    {"BookedMonths", {}, "00 CA 01 F2 00", "D0 03 20 08 11 D4 03 02 00 01 90 00"},
    {"HashLength", {}, "00 CA 01 F3 00", "D6 01 20 90 00"},
    {"CryptoAlgorithms", {}, "00 CA 01 F4 00", "DB 01 01 DB 02 02 03 DB 01 04 90 00"},
    {"ReportOneMonthEveryItem",
     {},
     "80 42 03 00 14 CD 04 20 25 03 01 CE 02 12 30 D0 03 20 08 11 D1 03 20 08 11 00",
     "C1 01 03 C3 02 41 42 C4 01 01 CA 01 02 D2 01 10 D3 01 20 CB 01 21 "
     "E3 0F D7 03 01 23 4C D9 01 5D DA 01 07 DD 00 DE 00 "
     "E7 06 D7 02 01 2C D8 00 E9 06 D7 01 1D D8 01 05 DD 00 90 00"},
    // Later end first: 12/2008 and 01/2009 summed, 11/2008 left out.
    {"ReportRangeSums",
     {},
     "80 42 03 00 14 CD 04 20 25 03 01 CE 02 12 30 D0 03 20 09 01 D1 03 20 08 12 00",
     "C1 01 03 C3 02 41 42 C4 01 01 CA 01 04 D3 01 30 "
     "E1 09 D7 03 00 35 0C DA 02 20 00 E2 06 D7 01 9C DA 01 07 90 00"},
    {"KeyRecordOfKey1",
     {"00 A4 00 0C 02 3F 00", "00 A4 00 0C 02 10 00", "00 A4 00 0C 02 20 E1"},
     "00 B2 86 00 00",
     "7F 49 03 00 01 02 02 00 03 90 00"},
    {"KeyRecordByNumber",
     {"00 A4 00 0C 02 20 E1"},
     "00 B2 01 04 00",
     "7F 49 03 00 01 02 02 00 03 90 00"},
    {"Key14InFile20EE",
     {"00 A4 00 0C 02 20 EE"},
     "00 B2 86 00 00",
     "7F 49 02 00 0E 02 00 0E 90 00"},
    {"Key15InFile20F5",
     {"00 A4 00 0C 02 20 F5"},
     "00 B2 86 00 00",
     "7F 49 02 00 0F 02 00 0F 90 00"},
    {"Key25InFile20FF",
     {"00 A4 00 0C 02 20 FF"},
     "00 B2 86 00 00",
     "7F 49 02 00 19 02 00 19 90 00"},
    {"NoKeyFile20EF", {}, "00 A4 00 0C 02 20 EF", "6A 82"},
    {"KeyWithoutProfileEntry", {}, "00 A4 00 0C 02 20 E2", "6A 82"},
    {"RecordTooLongForLe", {"00 A4 00 0C 02 20 E1"}, "00 B2 86 00 05", "6C 09"},
    {"CertificateLastBlockExact", {"00 A4 00 0C 02 11 10"}, "00 B0 01 28 04", "28 29 2A 2B 90 00"},
    {"CertificatePastEndWithExactLe", {"00 A4 00 0C 02 11 10"}, "00 B0 01 2A 04", "2A 2B 62 82"},
    {"CertificateRemainderWithLe00", {"00 A4 00 0C 02 11 10"}, "00 B0 01 29 00", "29 2A 2B 90 00"},
    {"CertificateOffsetAtEnd", {"00 A4 00 0C 02 11 10"}, "00 B0 01 2C 00", "6B 00"},
    {"CertificateShortFileId", {"00 A4 00 0C 02 11 10"}, "00 B0 81 00 00", "6A 86"},
    {"ReadBinaryOnKeyFile", {"00 A4 00 0C 02 20 E1"}, "00 B0 00 00 00", "69 81"},
    {"ReadRecordOnCertificate", {"00 A4 00 0C 02 11 10"}, "00 B2 86 00 00", "69 81"},
    {"ReadBinaryNothingSelected", {}, "00 B0 00 00 00", "69 86"},
    {"ReadRecordNothingSelected", {}, "00 B2 86 00 00", "69 86"},
    {"SelectionEndsWithMaster",
     {"00 A4 00 0C 02 11 10", "00 A4 00 0C 02 3F 00"},
     "00 B0 00 00 00",
     "69 86"},
    {"ReadRecordWrongId", {"00 A4 00 0C 02 20 E1"}, "00 B2 85 00 00", "6A 83"},
    {"ReadRecordWithSfi", {"00 A4 00 0C 02 20 E1"}, "00 B2 86 0C 00", "6A 86"},
    {"ReadBinaryWithoutLe", {"00 A4 00 0C 02 11 10"}, "00 B0 00 00", "67 00"},
};
// GoogleTest accepts just unique names of letters and digits here, so a new row needs a name of
// its own within this table.
INSTANTIATE_TEST_SUITE_P(DataObjects, CardAnswers, ::testing::ValuesIn(DataObjects),
                         [](const auto& info) { return std::string(info.param.name); });

// An unknown class gives 6E 00 and an unknown instruction in a known class 6D 00. The report rows
// separate bad data from missing data: an item that claims 5 bytes where 2 follow, or a month 13,
// gives 6A 80, whereas a well-formed range without booked months gives 6A 88. The foreign AID
// differs from the accepted one in its last byte alone.
const Exchange StatusWords[] = {
    {"ForeignAid", {}, "00 A4 04 00 08 D2 76 00 01 48 51 4F 53", "6A 82"},
    {"UnknownDataObject", {}, "00 CA 01 F5 00", "6A 88"},
    {"LeShorterThanObject", {}, "00 CA 01 F3 01", "6C 03"},
    {"UnknownInstruction", {}, "00 00 00 00", "6D 00"},
    {"UnknownProprietaryInstruction", {}, "80 40 00 00", "6D 00"},
    {"UnknownClass", {}, "A0 A4 00 00 02 3F 00", "6E 00"},
    {"UnknownFile", {}, "00 A4 00 0C 02 12 34", "6A 82"},
    {"SelectWrongP1", {}, "00 A4 01 0C 02 3F 00", "6A 86"},
    {"SelectWrongP2", {}, "00 A4 00 04 02 3F 00", "6A 86"},
    {"SelectOneByteFileId", {}, "00 A4 00 0C 01 3F", "67 00"},
    {"ReportWrongP1P2", {}, "80 42 02 00 00", "6A 86"},
    {"ReportMonthOfOneByte", {}, "80 42 03 00 06 D0 01 20 D1 01 20 00", "6A 80"},
    {"ReportMonth13", {}, "80 42 03 00 0A D0 03 20 08 13 D1 03 20 08 13 00", "6A 80"},
    {"ReportWithoutLastMonth", {}, "80 42 03 00 05 D0 03 20 08 11 00", "6A 80"},
    {"ReportItemPastData", {}, "80 42 03 00 04 D0 05 20 08 00", "6A 80"},
    {"ReportNoBookedMonthInRange", {}, "80 42 03 00 0A D0 03 20 20 01 D1 03 20 20 02 00", "6A 88"},
};
INSTANTIATE_TEST_SUITE_P(StatusWords, CardAnswers, ::testing::ValuesIn(StatusWords),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row must end in 67 00, whatever the instruction. A header takes four bytes, so up to three
// are too short. After the data that Lc announces one more byte can follow as Le, but two cannot,
// and an Lc of 0 cannot be followed by more bytes.
const Exchange Malformed[] = {
    {"Empty", {}, "", "67 00"},
    {"OneByte", {}, "00", "67 00"},
    {"TwoBytes", {}, "00 A4", "67 00"},
    {"ThreeBytes", {}, "00 A4 04", "67 00"},
    {"LcPastTheEnd", {}, "00 A4 04 00 08 D2 76", "67 00"},
    {"LcZeroWithData", {}, "00 A4 04 00 00 01", "67 00"},
    {"TwoBytesAfterLcData", {}, "00 A4 00 0C 02 3F 00 00 00", "67 00"},
    {"GetDataLcZeroAndMore", {}, "00 CA 01 F1 00 00 00", "67 00"},
};
INSTANTIATE_TEST_SUITE_P(Malformed, CardAnswers, ::testing::ValuesIn(Malformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Passing false leaves the country out of the profile. Its object, tag D5, is then missing
// altogether instead of empty, so C7 follows directly on C6.
TEST(CardAnswers, StatusWithoutCountryGoesFromCurrencyToLastMonth) {
    VirtualCard card(ParseCardProfile(TestProfileJson(false), "."));
    EXPECT_EQ(Ask(card, "00 CA 01 F1 00"),
              "C1 01 05 C2 03 31 2E 30 C3 06 4D FC 6C 6C 65 72 C4 04 FF FF FF FF C5 02 0A 1B "
              "C6 02 03 D2 C7 03 20 12 05 C8 04 00 00 01 00 C9 01 07 90 00");
}

TEST(CardAnswers, CertificateReadInBlocksIsTheWholeFile) {
    VirtualCard card(ParseCardProfile(TestProfileJson(), "."));
    ASSERT_EQ(Ask(card, "00 A4 00 0C 02 11 10"), "90 00");
    // Le 00 asks for 256 bytes, and with the status word the answer has 258.
    Bytes read = card.Answer({0x00, 0xB0, 0x00, 0x00, 0x00});
    ASSERT_EQ(read.size(), 258u);
    EXPECT_EQ(HexText({read.end() - 2, read.end()}), "90 00");
    // The status word has to go before the next block is appended, or it would end up in the
    // middle of the file.
    read.resize(256);
    // Offset 01 00 is 256 and 2C is 44, the rest of the 300 bytes; the answer is 46 long with its
    // status word.
    const Bytes rest = card.Answer({0x00, 0xB0, 0x01, 0x00, 0x2C});
    ASSERT_EQ(rest.size(), 46u);
    read.insert(read.end(), rest.begin(), rest.end() - 2);
    EXPECT_EQ(read, TestCertificate());
}

TEST(CardAnswers, ResetForgetsTheSelectedFile) {
    VirtualCard card(ParseCardProfile(TestProfileJson(), "."));
    ASSERT_EQ(Ask(card, "00 A4 00 0C 02 11 10"), "90 00");
    // The selection was confirmed just before, so 69 86 can only come from the reset.
    card.Reset();
    EXPECT_EQ(Ask(card, "00 B0 00 00 00"), "69 86");
}

// With the application switched off, selecting by AID or by file id finds nothing and the report
// instruction is unknown, but GET DATA is still understood and answers that the object is missing.
TEST(CardAnswers, ForeignCardKnowsNoQorObject) {
    VirtualCard card(ParseCardProfile(R"({"application": false})", "."));
    EXPECT_EQ(Ask(card, "00 A4 04 00 08 D2 76 00 01 48 51 4F 52"), "6A 82");
    EXPECT_EQ(Ask(card, "00 CA 01 F1 00"), "6A 88");
    EXPECT_EQ(Ask(card, "00 A4 00 0C 02 3F 00"), "6A 82");
    EXPECT_EQ(Ask(card, "80 42 03 00 0A D0 03 20 08 11 D1 03 20 08 11 00"), "6D 00");
}

// An empty profile is accepted, and what it lacks is answered with a status word for each object
// instead of an empty one.
TEST(CardAnswers, ProfileWithoutObjectsAnswersDataNotFound) {
    VirtualCard card(ParseCardProfile("{}", "."));
    for (const char* command :
         {"00 CA 01 F1 00", "00 CA 01 F2 00", "00 CA 01 F3 00", "00 CA 01 F4 00"}) {
        EXPECT_EQ(Ask(card, command), "6A 88") << command;
    }
    EXPECT_EQ(Ask(card, "00 A4 00 0C 02 11 10"), "6A 82");
}

// The list of distances stays in the answer with length 0, so an empty list differs from no list,
// which gives 6A 88.
TEST(CardAnswers, EmptyMonthListStillNamesTheFirstMonth) {
    VirtualCard card(ParseCardProfile(R"({"firstBookedMonth": "2025-03", "months": []})", "."));
    EXPECT_EQ(Ask(card, "00 CA 01 F2 00"), "D0 03 20 25 03 D4 00 90 00");
}

TEST(CardAnswers, AnyCommandGetsAnAnswerWithStatusWord) {
    VirtualCard card(ParseCardProfile(TestProfileJson(), "."));
    const Bytes heads[] = {{0x00, 0xA4}, {0x00, 0xCA}, {0x00, 0xB0}, {0x00, 0xB2}, {0x80, 0x42}};
    // The fixed seed gives the same commands on every run, as the standard defines this
    // generator's output, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        // Lengths run from 0 to 39, so empty commands and incomplete headers occur too.
        Bytes command(random() % 40);
        for (auto& b : command) {
            b = static_cast<std::uint8_t>(random());
        }
        // Purely random bytes would seldom reach a known instruction, so every second command gets
        // a real class and instruction byte. The size check keeps the copy inside commands shorter
        // than two bytes.
        if (i % 2 == 0 && command.size() >= 2) {
            const Bytes& head = heads[random() % std::size(heads)];
            std::copy(head.begin(), head.end(), command.begin());
        }
        // The random commands can change the selection, so the certificate is selected again every
        // seventh round; otherwise the reading commands would rarely get past the check for a
        // selected file.
        if (i % 7 == 0) {
            card.Answer({0x00, 0xA4, 0x00, 0x0C, 0x02, 0x11, 0x10});
        }
        // Two bytes are the least a status word needs. The assertion stops at the first short
        // answer and prints the command that caused it.
        ASSERT_GE(card.Answer(command).size(), 2u) << HexText(command);
    }
}

} // namespace
