// SPDX-License-Identifier: GPL-3.0-or-later
// A kept read written and opened again: the file keeps every exchange and
// what surrounds it, opening a file replays the read through the same
// session a card goes through, and the replay shows what the card showed.

#include "ReadInProcess.h"

#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/keep/SavedRead.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Reads a card in process, turns the session's record into a kept read, writes that to bytes and
// opens the bytes again. The opened read is compared field by field with the kept one, then
// replayed into a second window whose texts must equal those of the first. Every kept read is made
// by this helper, so its language is an argument and its program name is fixed. The digest test
// stops at the opened file and works on the raw bytes instead.
SavedRead KeptOf(const ReadInProcess& read, Language language) {
    return KeptRead(read.access.Record(), language, "vennik-test");
}

struct RoundTripCase {
    const char* profile;
    bool t0;
    Language language;
};

class ReadFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Runs the chain once per profile, protocol and language. The stages depend on each other: the
// card's read must succeed, the written bytes must open, and only then can a replay be compared.
TEST_P(ReadFileRoundTrip, ReplayShowsWhatTheCardShowed) {
    const RoundTripCase& c = GetParam();
    ReadInProcess card(ExampleProfile(c.profile, c.t0), c.language);
    // Both checks are fatal, since a read that failed or came back empty could match its replay
    // while proving nothing.
    ASSERT_FALSE(card.window.communicationErrorShown);
    ASSERT_FALSE(card.session.View().Data().SerialNumber.empty());
    const SavedRead kept = KeptOf(card, c.language);
    if (c.t0) {
        const bool channelsOwn = std::any_of(kept.exchanges.begin(), kept.exchanges.end(),
                                             [](const RecordedExchange& e) { return e.own; });
        EXPECT_TRUE(channelsOwn) << "a T=0 card's GET RESPONSE is kept, marked as the channel's";
    }

    const QByteArray bytes = ReadFileBytes(kept);
    const OpenedReadFile opened = ReadFileOf(bytes);
    // Fatal because the next line dereferences the read. The refusal is dereferenced only when the
    // check fails, as gtest evaluates a streamed message only then.
    ASSERT_TRUE(opened.read) << RefusalText(*opened.refusal, Language::English);
    const SavedRead& read = *opened.read;
    EXPECT_EQ(read.reader, "Lecteur Çà 00 00");
    EXPECT_EQ(read.atr, kept.atr);
    // The protocol is held as a number: 1 for the T=0 case, 2 for the others.
    EXPECT_EQ(read.protocol, c.t0 ? 1 : 2);
    EXPECT_EQ(read.readAt, kept.readAt);
    // QDateTime's equality compares instants, so 12:00 at +02:00 equals 10:00 UTC. The offset
    // needs a check of its own, or a file that lost it would still pass.
    EXPECT_EQ(read.readAt.offsetFromUtc(), kept.readAt.offsetFromUtc());
    EXPECT_EQ(read.timeZone, QTimeZone::systemTimeZoneId());
    EXPECT_EQ(read.language, c.language);
    EXPECT_EQ(read.program, "vennik-test");
    EXPECT_EQ(read.exchanges, kept.exchanges);

    ReplayedRead replay(read, QStringLiteral("card.vennik"), opened.digest);
    std::vector<std::string> journal;
    RecordingWindow window(journal);
    EXPECT_EQ(replay.Replay(window), std::nullopt);
    EXPECT_EQ(replay.Session().CurrentLanguage(), c.language);
    // Each month node selected twice over: its report serves every time.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ViewTexts(replay.Session()), card.texts) << "pass " << pass;
    }
    EXPECT_EQ(replay.Missing(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ExampleCards, ReadFileRoundTrip,
                         testing::Values(RoundTripCase{"demo.json", false, Language::German},
                                         RoundTripCase{"demo.json", false, Language::French},
                                         RoundTripCase{"demo.json", false, Language::English},
                                         RoundTripCase{"demo.json", true, Language::German},
                                         RoundTripCase{"large-cert.json", false, Language::German},
                                         RoundTripCase{"no-months.json", false, Language::English},
                                         RoundTripCase{"no-country.json", false, Language::French}),
                         [](const auto& info) {
                             std::string name = info.param.profile;
                             // gtest takes only letters, digits and underscores in a test name and
                             // needs each name to be unique. "large-cert.json" is cut at the dot
                             // to "large-cert" and becomes "largecert"; the T0 mark keeps the two
                             // German demo cases apart.
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name + (info.param.t0 ? "T0" : "") +
                                    ReadFileLanguageCode(info.param.language);
                         });

// The digest as docs/READ-FILE.md states it, computed here on its own: the
// SHA-256 of the file's bytes with the digest's 64 digits each a "0".
TEST(ReadFile, DigestIsOverTheFilesBytesWithItsOwnDigitsAsZeros) {
    ReadInProcess card(ExampleProfile("demo.json"));
    const QByteArray bytes = ReadFileBytes(KeptOf(card, Language::German));
    const qsizetype at = bytes.indexOf("\"sha256\": \"");
    ASSERT_GE(at, 0);
    // The text searched for is 11 characters long, quotes, colon and space included, so the digits
    // start at at + 11.
    const QByteArray digits = bytes.mid(at + 11, 64);
    QByteArray zeroed = bytes;
    // Puts 64 characters in place of 64, so no other byte moves. It works on a copy because the
    // untouched bytes are opened below.
    zeroed.replace(at + 11, 64, QByteArray(64, '0'));
    EXPECT_EQ(QCryptographicHash::hash(zeroed, QCryptographicHash::Sha256).toHex(), digits);
    EXPECT_EQ(ReadFileOf(bytes).digest, digits);
    EXPECT_TRUE(bytes.startsWith("{\n")) << "JSON in UTF-8, indented";
    EXPECT_TRUE(bytes.contains("\"format\": \"vennik-read\""));
    EXPECT_TRUE(bytes.contains("\"version\": 1"));
    EXPECT_TRUE(bytes.contains("Lecteur \xC3\x87\xC3\xA0 00 00")) << "the reader's name in UTF-8";
}

} // namespace
