// SPDX-License-Identifier: GPL-3.0-or-later
// The read file: ReadFileOf over any bytes, and the replay of what opens.
// Byte 0 chooses how the rest becomes a file (bits 0-1):
//   0 the bytes as they are;
//   1 the bytes with their digest computed anew, as a hand edit can, so the
//     structure and the replay see what a mutation makes of a file;
//   2 an example card's file (byte 1, KeptReadFile.h) edited without its
//     digest computed anew: each further 4 bytes a 3-byte big-endian offset
//     and the byte written there;
//   3 the bytes behind spaces up to one byte past the size limit.
// What must hold: a refused file has no read and a one-line refusal; an
// opened one holds its digest once, over its bytes with its own digits as
// zeros, and written again opens again to the same read; a changed byte of
// an example card's file never opens; a replay that went whole read the
// card's status, one that did not shows nothing of the file, and every
// month node selected after it shows its report or has the replay name the
// command it found no answer to.

#include "FuzzCheck.h"
#include "HeadlessReadWindow.h"
#include "KeptReadFile.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/reports/MonthLabel.h"
#include "data/tree/ElementNodeTexts.h"
#include "data/tree/ElementTree.h"
#include "util/ConversionError.h"

#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr std::uint8_t AsItIs = 0;
constexpr std::uint8_t Resealed = 1;
constexpr std::uint8_t Edited = 2;
constexpr std::uint8_t DigestDigits = 64;
constexpr std::size_t EditLength = 4;

const QByteArray DigestKey = "\"sha256\": \"";

QByteArray Sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// bytes with the digits after the first digest key replaced by the SHA-256
// of bytes with those digits as zeros; as they are without such a place.
QByteArray Sealed(QByteArray bytes) {
    const qsizetype key = bytes.indexOf(DigestKey);
    const qsizetype digits = key + DigestKey.size();
    if (key < 0 || bytes.size() < digits + DigestDigits + 1 ||
        bytes[digits + DigestDigits] != '"') {
        return bytes;
    }
    bytes.replace(digits, DigestDigits, QByteArray(DigestDigits, '0'));
    return bytes.replace(digits, DigestDigits, Sha256Hex(bytes));
}

bool IsLowerHex(const QByteArray& digits) {
    for (const char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The digest as the file format states it, checked here on its own: the
// entry stands once, and the SHA-256 of the bytes with its digits as zeros
// is the digest.
void CheckDigest(const QByteArray& bytes, const QByteArray& digest) {
    FUZZ_CHECK(digest.size() == DigestDigits && IsLowerHex(digest));
    const QByteArray entry = DigestKey + digest + '"';
    const qsizetype at = bytes.indexOf(entry);
    FUZZ_CHECK(at >= 0 && bytes.indexOf(entry, at + 1) < 0);
    QByteArray zeroed = bytes;
    zeroed.replace(at + DigestKey.size(), DigestDigits, QByteArray(DigestDigits, '0'));
    FUZZ_CHECK(Sha256Hex(zeroed) == digest);
}

// One line: no line break nor any other control character a file's text
// could bring into it.
void CheckOneLine(const ReadFileRefusal& refusal) {
    for (const Language language : {Language::German, Language::French, Language::English}) {
        const std::string text = RefusalText(refusal, language);
        FUZZ_CHECK(!text.empty());
        for (const char c : text) {
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
}

void CheckSameRead(const SavedRead& a, const SavedRead& b) {
    FUZZ_CHECK(a.reader == b.reader);
    FUZZ_CHECK(a.atr == b.atr);
    FUZZ_CHECK(a.protocol == b.protocol);
    FUZZ_CHECK(a.readAt == b.readAt);
    FUZZ_CHECK(a.readAt.offsetFromUtc() == b.readAt.offsetFromUtc());
    FUZZ_CHECK(a.timeZone == b.timeZone);
    FUZZ_CHECK(a.language == b.language);
    FUZZ_CHECK(a.program == b.program);
    FUZZ_CHECK(a.programVersion == b.programVersion);
    FUZZ_CHECK(a.exchanges == b.exchanges);
}

// What every file's check must give.
void CheckOpened(const QByteArray& bytes, const OpenedReadFile& opened) {
    FUZZ_CHECK(opened.read.has_value() != opened.refusal.has_value());
    FUZZ_CHECK((bytes.size() > MaxReadFileSize) ==
               (opened.refusal && opened.refusal->check == ReadFileCheck::Size));
    if (opened.refusal) {
        const ReadFileCheck check = opened.refusal->check;
        FUZZ_CHECK(check == ReadFileCheck::Size || check == ReadFileCheck::Json ||
                   check == ReadFileCheck::Format || check == ReadFileCheck::Digest ||
                   check == ReadFileCheck::Structure);
        CheckOneLine(*opened.refusal);
        // The digest is told once it checked, and only then.
        FUZZ_CHECK(opened.digest.isEmpty() == (check != ReadFileCheck::Structure));
        if (check == ReadFileCheck::Structure) {
            CheckDigest(bytes, opened.digest);
        }
        return;
    }
    CheckDigest(bytes, opened.digest);
    const QByteArray written = ReadFileBytes(*opened.read);
    const OpenedReadFile again = ReadFileOf(written);
    FUZZ_CHECK(again.read);
    CheckDigest(written, again.digest);
    CheckSameRead(*opened.read, *again.read);
    FUZZ_CHECK(ReadFileBytes(*again.read) == written);
}

// Each month node selected twice: its report, its refusal or a fault each
// time, unless the replay names a command it found no answer to; an example
// card's own file gives the report, the same both times.
void CheckMonthNodes(ReplayedRead& replay, bool whole) {
    CardSession& session = replay.Session();
    std::vector<BookedMonthReport> fetched;
    const QMetaObject::Connection connection =
        QObject::connect(&session, &CardSession::MonthReportFetched,
                         [&fetched](const BookedMonthReport& month) { fetched.push_back(month); });
    for (int index = MonthsNode + 1; index < session.View().Tree().Count(); ++index) {
        std::string panels[2];
        for (std::string& panel : panels) {
            fetched.clear();
            try {
                session.Select(index);
            } catch (const ConversionError&) {
                continue;
            }
            panel = session.View().Value().Text();
            FUZZ_CHECK(fetched.size() == 1);
            const BookedMonthReport& month = fetched.front();
            FUZZ_CHECK(month.month == LabelMonth(session.View().Tree().Text(index)));
            const bool shown =
                month.report || !month.statusWord.empty() || month.answerFault || month.unreadable;
            FUZZ_CHECK(shown || replay.Missing());
            // An example card's own file answers every month with its report.
            FUZZ_CHECK(!whole || (month.report && !replay.Missing()));
        }
        // A file edited may hold a month's command twice with two answers,
        // which serve in the file's order.
        FUZZ_CHECK(!whole || panels[0] == panels[1]);
    }
    QObject::disconnect(connection);
}

// What a replay is to give: an example card's own file replays as the card
// read; any other file either way.
enum class Outcome { Either, Whole, Refused };

void CheckReplay(const OpenedReadFile& opened, Outcome outcome) {
    ReplayedRead replay(*opened.read, QStringLiteral("fuzz.vennik"), opened.digest);
    HeadlessReadWindow window;
    // Never an exception: an answer that does not decode is a refusal too.
    const std::optional<ReadFileRefusal> refusal = replay.Replay(window);
    const CardView& view = replay.Session().View();
    FUZZ_CHECK(outcome != Outcome::Whole || !refusal);
    FUZZ_CHECK(outcome != Outcome::Refused || refusal);
    if (refusal) {
        FUZZ_CHECK(refusal->check == ReadFileCheck::Replay ||
                   refusal->check == ReadFileCheck::Incomplete);
        FUZZ_CHECK((refusal->check == ReadFileCheck::Replay) == replay.Missing().has_value());
        if (replay.Missing()) {
            FUZZ_CHECK(*replay.Missing() == *refusal);
            FUZZ_CHECK(!refusal->detail.empty());
        }
        CheckOneLine(*refusal);
        // Nothing of the file is shown as a read.
        FUZZ_CHECK(view.Data().SerialNumber.empty());
        FUZZ_CHECK(view.Tree().Count() == DesignNodeCount);
        return;
    }
    // The card's status was read; an example card's shows its serial number
    // (a file edited may hold a status without one).
    FUZZ_CHECK(!window.CommunicationError());
    FUZZ_CHECK(outcome != Outcome::Whole || !view.Data().SerialNumber.empty());
    CheckMonthNodes(replay, outcome == Outcome::Whole);
}

void CheckEdited(const std::uint8_t* data, std::size_t size) {
    const std::vector<ExampleReadFile>& files = ExampleReadFiles();
    const ExampleReadFile& file = files[size > 0 ? data[0] % files.size() : 0];
    const QByteArray& original = file.bytes;
    QByteArray bytes = original;
    for (std::size_t at = 1; at + EditLength <= size; at += EditLength) {
        const std::size_t offset =
            (std::size_t{data[at]} << 16 | std::size_t{data[at + 1]} << 8 | data[at + 2]) %
            static_cast<std::size_t>(bytes.size());
        bytes[static_cast<qsizetype>(offset)] = static_cast<char>(data[at + 3]);
    }
    const OpenedReadFile opened = ReadFileOf(bytes);
    CheckOpened(bytes, opened);
    if (bytes == original) {
        FUZZ_CHECK(opened.read);
        CheckReplay(opened, file.complete ? Outcome::Whole : Outcome::Refused);
        return;
    }
    // Only the digest's own check can pass a changed byte, and it does not.
    FUZZ_CHECK(opened.refusal);
    const ReadFileCheck check = opened.refusal->check;
    FUZZ_CHECK(check == ReadFileCheck::Json || check == ReadFileCheck::Format ||
               check == ReadFileCheck::Digest);
}

// A file of the rest behind spaces to one byte past the limit: refused by
// its size, whatever it holds.
void CheckPastLimit(const QByteArray& rest) {
    const qsizetype spaces = MaxReadFileSize + 1 - rest.size();
    const QByteArray bytes = spaces > 0 ? QByteArray(spaces, ' ') + rest : rest;
    const OpenedReadFile opened = ReadFileOf(bytes);
    CheckOpened(bytes, opened);
}
} // namespace

// A file at the limit is read whole, once a run, as each input would cost
// the time of hashing and parsing 16 MiB: the demo card's file behind
// spaces up to the limit, sealed, opens as the file alone does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QByteArray& demo = ExampleReadFiles().front().bytes;
    const QByteArray bytes = Sealed(QByteArray(MaxReadFileSize - demo.size(), ' ') + demo);
    const OpenedReadFile opened = ReadFileOf(bytes);
    CheckOpened(bytes, opened);
    FUZZ_CHECK(opened.read);
    CheckSameRead(*opened.read, *ReadFileOf(demo).read);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0] & 3;
    if (mode == Edited) {
        CheckEdited(data + 1, size - 1);
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    if (mode != AsItIs && mode != Resealed) {
        CheckPastLimit(rest);
        return 0;
    }
    const QByteArray bytes = mode == Resealed ? Sealed(rest) : rest;
    const OpenedReadFile opened = ReadFileOf(bytes);
    CheckOpened(bytes, opened);
    if (opened.read) {
        CheckReplay(opened, Outcome::Either);
    }
    return 0;
}
