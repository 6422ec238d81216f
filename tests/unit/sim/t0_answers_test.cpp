// SPDX-License-Identifier: GPL-3.0-or-later
// The card speaking T=0: runs of commands and the answers written out by
// hand, against the test profile.

#include "SimTestCard.h"

#include <gtest/gtest.h>

namespace {

// Sequences of commands go to a simulated card whose profile was switched to T=0, and every answer
// is compared as hex text. Under this protocol data is not returned at once: the card answers 61
// with the count waiting, and GET RESPONSE fetches it, or 6C with the right length when Le does
// not fit. The steps of a run share one card, so what one command leaves waiting is there for the
// next. Expected certificate pages are cut from the test certificate, with offset and count inside
// the file.
std::string CertificateHex(std::size_t offset, std::size_t count) {
    const Bytes file = TestCertificate();
    return HexText(Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
                         file.begin() + static_cast<std::ptrdiff_t>(offset + count)));
}

// These are 48 bytes without a status word, which is why the runs expect 6C 30 and 61 30 for this
// object: 30 in hex is 48.
const std::string Status = "C1 01 05 C2 03 31 2E 30 C3 06 4D FC 6C 6C 65 72 C4 04 FF FF FF FF "
                           "C5 02 0A 1B C6 02 03 D2 D5 02 01 14 C7 03 20 12 05 C8 04 00 00 01 00 "
                           "C9 01 07";
// Lc 14 covers 20 bytes of data: items of 6, 4, 5 and 5 bytes with their tags and lengths. The
// last 00 is Le.
const std::string Report =
    "80 42 03 00 14 CD 04 20 25 03 01 CE 02 12 30 D0 03 20 08 11 D1 03 20 08 11 00";
const std::string SelectCertificate = "00 A4 00 0C 02 11 10";

struct Step {
    std::string command;
    std::string answer;
};

struct T0Run {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of T0Run.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const T0Run& run, std::ostream* os) {
    *os << run.name;
}

// GetResponseInPieces shows the counting: 10 bytes wait, 4 are taken and 61 06 follows, 2 more
// leave 61 04, and the last 4 end with 90 00, after which 69 85 says nothing waits. A wrong length
// answered with 6C keeps the data waiting. In the page runs 61 00 stands for 256 bytes, and the
// 300-byte certificate leaves 44, hex 2C, for the second page.
const T0Run Runs[] = {
    {"GetDataWithLe00IsToldItsLength", {{"00 CA 01 F1 00", "6C 30"}}},
    {"GetDataWithLongerLeIsToldItsLength", {{"00 CA 01 F3 05", "6C 03"}}},
    {"GetDataWithShorterLeIsToldItsLength", {{"00 CA 01 F3 01", "6C 03"}}},
    {"GetDataWithItsLengthWaitsForGetResponse",
     {{"00 CA 01 F1 30", "61 30"}, {"00 C0 00 00 30", Status + " 90 00"}}},
    {"GetResponseInPieces",
     {{"00 CA 01 F4 0A", "61 0A"},
      {"00 C0 00 00 04", "DB 01 01 DB 61 06"},
      {"00 C0 00 00 02", "02 02 61 04"},
      {"00 C0 00 00 04", "03 DB 01 04 90 00"},
      {"00 C0 00 00 01", "69 85"}}},
    {"GetResponseAskingTooMuchIsToldWhatWaits",
     {{"00 CA 01 F3 03", "61 03"},
      {"00 C0 00 00 00", "6C 03"},
      {"00 C0 00 00 03", "D6 01 20 90 00"}}},
    {"GetResponseWithNothingWaiting", {{"00 C0 00 00 10", "69 85"}}},
    {"GetResponseWrongP1P2", {{"00 CA 01 F3 03", "61 03"}, {"00 C0 01 00 03", "6A 86"}}},
    {"AnotherCommandDropsWhatWaits",
     {{"00 CA 01 F3 03", "61 03"},
      {"00 A4 04 00 08 D2 76 00 01 48 51 4F 52", "90 00"},
      {"00 C0 00 00 03", "69 85"}}},
    {"ReadBinaryOfAFullPage",
     {{SelectCertificate, "90 00"},
      {"00 B0 00 00 00", "61 00"},
      {"00 C0 00 00 00", CertificateHex(0, 256) + " 90 00"}}},
    {"ReadBinaryOfTheLastPage",
     {{SelectCertificate, "90 00"},
      {"00 B0 01 00 00", "6C 2C"},
      {"00 B0 01 00 2C", "61 2C"},
      {"00 C0 00 00 2C", CertificateHex(256, 44) + " 90 00"}}},
    {"ReadBinaryPastTheEnd", {{SelectCertificate, "90 00"}, {"00 B0 01 2A 04", "6C 02"}}},
    {"ReadBinaryAtTheEnd", {{SelectCertificate, "90 00"}, {"00 B0 01 2C 00", "6B 00"}}},
    {"ReadRecordWaitsForGetResponse",
     {{"00 A4 00 0C 02 20 E1", "90 00"},
      {"00 B2 86 00 00", "61 09"},
      {"00 C0 00 00 09", "7F 49 03 00 01 02 02 00 03 90 00"}}},
    {"ReportWaitsForGetResponse",
     {{Report, "61 39"},
      {"00 C0 00 00 39", "C1 01 03 C3 02 41 42 C4 01 01 CA 01 02 D2 01 10 D3 01 20 CB 01 21 "
                         "E3 0F D7 03 01 23 4C D9 01 5D DA 01 07 DD 00 DE 00 "
                         "E7 06 D7 02 01 2C D8 00 E9 06 D7 01 1D D8 01 05 DD 00 90 00"}}},
    {"StatusWordsComeAlone",
     {{"00 A4 00 0C 02 12 34", "6A 82"}, {"00 CA 01 F5 00", "6A 88"}, {"00 B0 00 00", "69 86"}}},
};

class T0Answering : public ::testing::TestWithParam<T0Run> {};

TEST_P(T0Answering, AnswersAreTheHandWrittenBytes) {
    CardProfile profile = ParseCardProfile(TestProfileJson(), ".");
    // The profile is switched to T=0 before the card is built from it.
    SpeakT0(profile);
    VirtualCard card(profile);
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(Ask(card, step.command), step.answer) << step.command;
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Runs, T0Answering, ::testing::ValuesIn(Runs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(T0Answering, ResetForgetsWhatWaits) {
    CardProfile profile = ParseCardProfile(TestProfileJson(), ".");
    SpeakT0(profile);
    VirtualCard card(profile);
    EXPECT_EQ(Ask(card, "00 CA 01 F3 03"), "61 03");
    // Three bytes wait at this point; after the reset GET RESPONSE answers as if nothing had been
    // asked.
    card.Reset();
    EXPECT_EQ(Ask(card, "00 C0 00 00 03"), "69 85");
}

TEST(T0Answering, OverridesAnswerAsTheyAre) {
    CardProfile profile = ParseCardProfile(
        R"({"hashLength": 32, "overrides": [{"command": "00 C0 *", "answer": "61 10"},
                                            {"command": "00 CA 01 F1 *", "answer": "C1 01 03 90 00"}]})",
        ".");
    SpeakT0(profile);
    VirtualCard card(profile);
    // An override skips the T=0 handling: Le 00 would otherwise be answered with 6C and the
    // length, and here data and status word come together.
    EXPECT_EQ(Ask(card, "00 CA 01 F1 00"), "C1 01 03 90 00");
    EXPECT_EQ(Ask(card, "00 CA 01 F3 03"), "61 03");
    // Three bytes do wait here, yet the override for GET RESPONSE wins over them.
    EXPECT_EQ(Ask(card, "00 C0 00 00 03"), "61 10");
}

// Without SpeakT0 the same object comes back at once with its status word, even for Le 00, and GET
// RESPONSE is an unknown instruction.
TEST(T0Answering, CardSpeakingT1KnowsNoGetResponse) {
    VirtualCard card(ParseCardProfile(TestProfileJson(), "."));
    EXPECT_EQ(Ask(card, "00 CA 01 F3 00"), "D6 01 20 90 00");
    EXPECT_EQ(Ask(card, "00 C0 00 00 03"), "6D 00");
}

} // namespace
