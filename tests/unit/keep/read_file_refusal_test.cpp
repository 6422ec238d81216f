// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile read files: each refused by the check that fails, in its fixed
// order (size, JSON, format, digest, structure, replay), never opened in
// part. An edit whose digest was computed anew, as a hand edit can, passes
// the digest: the structure and the replay still refuse what they cannot
// take, and an answer byte changed that way opens with the changed value.

#include "ReadInProcess.h"

#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/keep/SavedRead.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

namespace {

// The demo card is read once, at the first call, and the bytes are shared by the tests that
// follow. Callers that edit them work on a copy, so one case cannot spoil the file for the next.
const QByteArray& DemoFile() {
    static const QByteArray bytes = [] {
        ReadInProcess card(ExampleProfile("demo.json"));
        return ReadFileBytes(KeptRead(card.access.Record(), Language::German, "vennik-test"));
    }();
    return bytes;
}

// Parsed anew at each call, so an edit to the object stays with its caller.
QJsonObject DemoObject() {
    return QJsonDocument::fromJson(DemoFile()).object();
}

// The object written with its digest over it, as anyone can compute it.
QByteArray Resealed(QJsonObject file) {
    // A digest cannot cover itself, so it is taken over the file with 64 zeros in its place. The
    // hex text of a SHA-256 is 64 characters as well, so putting it in moves no other byte.
    file.insert(QStringLiteral("sha256"), QString(64, QLatin1Char('0')));
    QByteArray bytes = QJsonDocument(file).toJson(QJsonDocument::Indented);
    const QByteArray zeros(64, '0');
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // The first run of 64 zeros is taken as the placeholder; no value written ahead of it may
    // contain such a run.
    bytes.replace(bytes.indexOf(zeros), 64, digest);
    return bytes;
}

// The object written as it is, its old digest kept.
QByteArray Unsealed(const QJsonObject& file) {
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// toArray() gives a copy, so the edited list has to be inserted again to take effect. The object
// is taken by value and the caller's own stays as it was.
QJsonObject WithExchanges(QJsonObject file, const std::function<void(QJsonArray&)>& edit) {
    QJsonArray exchanges = file.value(QStringLiteral("exchanges")).toArray();
    edit(exchanges);
    file.insert(QStringLiteral("exchanges"), exchanges);
    return file;
}

// Inserting under a key that exists replaces its value, so this changes a key as well as adding
// one.
QJsonObject WithKey(QJsonObject file, const char* key, const QJsonValue& value) {
    file.insert(QLatin1String(key), value);
    return file;
}

QJsonObject WithoutKey(QJsonObject file, const char* key) {
    file.remove(QLatin1String(key));
    return file;
}

// The same copy, edit and write back one level deeper, for one key of one exchange. The index must
// exist in the list.
QJsonObject WithExchangeKey(const QJsonObject& file, int index, const char* key,
                            const QJsonValue& value) {
    return WithExchanges(file, [&](QJsonArray& exchanges) {
        QJsonObject exchange = exchanges[index].toObject();
        exchange.insert(QLatin1String(key), value);
        exchanges[index] = exchange;
    });
}

// The file with the first occurrence of from replaced by to, byte for byte.
QByteArray Replaced(const char* from, const char* to) {
    QByteArray bytes = DemoFile();
    const qsizetype at = bytes.indexOf(from);
    // Fails the test when the text to replace is no longer in the file; the case would otherwise
    // not test the edit it is named for.
    EXPECT_GE(at, 0) << from;
    return bytes.replace(at, qstrlen(from), to);
}

// Changes the first character of the key's text value, at the first place the key occurs. The
// search text is a quote, the key and four more characters, so the value starts at key length plus
// 5: for "answer" 11 characters after the match.
QByteArray DigitFlipped(const char* key) {
    QByteArray bytes = DemoFile();
    const qsizetype at = bytes.indexOf(QByteArray("\"") + key + "\": \"") + qstrlen(key) + 5;
    // A '1' becomes '2' and anything else '1', so the byte does change in each case. The length
    // and the JSON around it stay intact, which leaves the digest as the check to fail.
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    return bytes;
}

// One refused file, with the check that must refuse it. An empty detail means that the detail is
// not compared.
struct RefusalCase {
    std::string name;
    // A function, so the bytes are made when the test runs and not when the list of cases is
    // built; listing the tests then reads no card.
    std::function<QByteArray()> file;
    ReadFileCheck check;
    std::string detail; // where the check names one
    // Compared for the Structure check alone. Cases of other checks leave the default, and it says
    // nothing about them.
    StructureFault fault = StructureFault::Missing;
};

// Edits that must fail at the digest keep the old one (Unsealed, or bytes changed in place). Edits
// meant for the structure get a new digest (Resealed), because the digest is checked first and
// would hide the fault the case is about.
std::vector<RefusalCase> RefusalCases() {
    std::vector<RefusalCase> cases = {
        {"AnswerByteChanged", [] { return DigitFlipped("answer"); }, ReadFileCheck::Digest, ""},
        {"SpaceAdded", [] { return Replaced("\"version\": 1", "\"version\":  1"); },
         ReadFileCheck::Digest, ""},
        {"TimeChanged", [] { return DigitFlipped("readAt"); }, ReadFileCheck::Digest, ""},
        {"ExchangeDeleted",
         [] {
             // With the old digest kept this ends at the digest. The same deletion with a new
             // digest passes here and is caught by the replay, as a test further down shows.
             return Unsealed(
                 WithExchanges(DemoObject(), [](QJsonArray& exchanges) { exchanges.removeAt(2); }));
         },
         ReadFileCheck::Digest, ""},
        {"ExchangesReordered",
         [] {
             return Unsealed(WithExchanges(DemoObject(), [](QJsonArray& exchanges) {
                 // The type has to be QJsonValue: exchanges[1] gives a reference into the list,
                 // and auto would keep that reference and read the new value after the next
                 // assignment.
                 const QJsonValue second = exchanges[1];
                 exchanges[1] = exchanges[2];
                 exchanges[2] = second;
             }));
         },
         ReadFileCheck::Digest, ""},
        {"DigestChanged", [] { return DigitFlipped("sha256"); }, ReadFileCheck::Digest, ""},
        {"NotJson", [] { return QByteArray("vennik-read 1\n"); }, ReadFileCheck::Json, ""},
        {"SeventeenMiB", [] { return QByteArray(17 * 1024 * 1024, ' '); }, ReadFileCheck::Size, ""},
        {"AnotherFormat",
         [] { return Resealed(WithKey(DemoObject(), "format", QStringLiteral("cardpeek"))); },
         ReadFileCheck::Format, "format \"cardpeek\""},
        {"VersionTwo", [] { return Resealed(WithKey(DemoObject(), "version", 2)); },
         ReadFileCheck::Format, "version 2"},
        {"JsonArray", [] { return QByteArray("[1, 2]"); }, ReadFileCheck::Format, "no JSON object"},
        {"ReaderNotText", [] { return Resealed(WithKey(DemoObject(), "reader", 5)); },
         ReadFileCheck::Structure, "reader", StructureFault::WrongType},
        {"ExchangesNotAList",
         [] { return Resealed(WithKey(DemoObject(), "exchanges", QStringLiteral("all"))); },
         ReadFileCheck::Structure, "exchanges", StructureFault::WrongType},
        {"OwnNotTrueOrFalse",
         [] { return Resealed(WithExchangeKey(DemoObject(), 3, "own", QStringLiteral("no"))); },
         ReadFileCheck::Structure, "exchanges[3].own", StructureFault::WrongType},
        {"AtrLowerCase",
         [] { return Resealed(WithKey(DemoObject(), "atr", QStringLiteral("3b 80 80 01 01"))); },
         ReadFileCheck::Structure, "atr", StructureFault::NotHex},
        {"AnswerHalfAByte",
         [] {
             // Half a byte is no hex text, so the fault is NotHex. The case after it, "90", is
             // proper hex but too short for the two bytes of a status word, so its fault is
             // BadValue.
             return Resealed(WithExchangeKey(DemoObject(), 1, "answer", QStringLiteral("90 0")));
         },
         ReadFileCheck::Structure, "exchanges[1].answer", StructureFault::NotHex},
        {"AnswerWithoutStatusWord",
         [] { return Resealed(WithExchangeKey(DemoObject(), 1, "answer", QStringLiteral("90"))); },
         ReadFileCheck::Structure, "exchanges[1].answer", StructureFault::BadValue},
        {"ProtocolT2",
         [] { return Resealed(WithKey(DemoObject(), "protocol", QStringLiteral("T=2"))); },
         ReadFileCheck::Structure, "protocol", StructureFault::BadValue},
        {"LanguageUnknown",
         [] { return Resealed(WithKey(DemoObject(), "language", QStringLiteral("nl"))); },
         ReadFileCheck::Structure, "language", StructureFault::BadValue},
        {"TimeWithoutOffset",
         [] {
             // Without an offset the text names no definite moment, so it is refused even though
             // it is a well-formed date and time.
             return Resealed(
                 WithKey(DemoObject(), "readAt", QStringLiteral("2026-11-30T16:45:00")));
         },
         ReadFileCheck::Structure, "readAt", StructureFault::BadValue},
        {"NoExchanges", [] { return Resealed(WithKey(DemoObject(), "exchanges", QJsonArray())); },
         ReadFileCheck::Structure, "exchanges", StructureFault::BadValue},
        // The file's own text in the refusal's one line, its line break escaped.
        {"FormatWithLineFeed",
         [] {
             // The text after the line feed looks like a line of its own. Escaped as \x0A it stays
             // inside the quotes of the refusal's single line.
             return Resealed(WithKey(DemoObject(), "format",
                                     QStringLiteral("vennik-read\nSerial number: FAKE")));
         },
         ReadFileCheck::Format, "format \"vennik-read\\x0ASerial number: FAKE\""},
        // Written again, the read would lose the fraction.
        {"TimeWithAFractionOfASecond",
         [] {
             return Resealed(
                 WithKey(DemoObject(), "readAt", QStringLiteral("2026-11-30T16:45:12.250+01:00")));
         },
         ReadFileCheck::Structure, "readAt", StructureFault::BadValue},
    };
    // Cuts from 10 to 90 percent of the file's size. Each loses at least the closing brace, so
    // parsing fails before any other content is looked at.
    for (int tenth = 1; tenth < 10; ++tenth) {
        cases.push_back({"CutAt" + std::to_string(tenth * 10) + "Percent",
                         [tenth] { return DemoFile().left(DemoFile().size() * tenth / 10); },
                         ReadFileCheck::Json, ""});
    }
    // The keys that the structure check asks for. The lambda takes key by value because it runs
    // long after the loop has ended.
    for (const char* key : {"reader", "atr", "protocol", "readAt", "timeZone", "language",
                            "program", "programVersion", "exchanges"}) {
        cases.push_back({std::string("Without_") + key,
                         [key] { return Resealed(WithoutKey(DemoObject(), key)); },
                         ReadFileCheck::Structure, key, StructureFault::Missing});
    }
    // Takes the key out of the exchange at index 4, and the detail must name that same index, as
    // in exchanges[4].answer. Both places change together.
    for (const char* key : {"command", "answer", "own"}) {
        cases.push_back({std::string("ExchangeWithout_") + key,
                         [key] {
                             return Resealed(WithExchanges(DemoObject(), [key](QJsonArray& list) {
                                 QJsonObject exchange = list[4].toObject();
                                 exchange.remove(QLatin1String(key));
                                 list[4] = exchange;
                             }));
                         },
                         ReadFileCheck::Structure, std::string("exchanges[4].") + key,
                         StructureFault::Missing});
    }
    // These three are looked at before the structure. They go through Unsealed because Resealed
    // would insert sha256 again; for format and version the old digest does not matter, as the
    // format is checked ahead of it.
    for (const char* key : {"format", "version", "sha256"}) {
        cases.push_back(
            {std::string("Without_") + key,
             [key] { return Unsealed(WithoutKey(DemoObject(), key)); },
             std::string(key) == "sha256" ? ReadFileCheck::Digest : ReadFileCheck::Format, ""});
    }
    return cases;
}

// gtest finds it beside RefusalCase and prints the name; by default it would print the bytes of
// the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadFileRefused : public testing::TestWithParam<RefusalCase> {};

// Checks that nothing of the read is handed out, which check refused it and, where the case says
// so, the detail and the fault. The refusal's text must also be there in each language.
TEST_P(ReadFileRefused, ByTheCheckThatFails) {
    const RefusalCase& c = GetParam();
    const OpenedReadFile opened = ReadFileOf(c.file());
    EXPECT_FALSE(opened.read) << "never part of it";
    ASSERT_TRUE(opened.refusal);
    EXPECT_EQ(opened.refusal->check, c.check) << RefusalText(*opened.refusal, Language::English);
    if (!c.detail.empty()) {
        EXPECT_EQ(opened.refusal->detail, c.detail);
    }
    if (c.check == ReadFileCheck::Structure) {
        EXPECT_EQ(opened.refusal->fault, c.fault);
    }
    for (const Language language : {Language::German, Language::French, Language::English}) {
        const std::string text = RefusalText(*opened.refusal, language);
        EXPECT_FALSE(text.empty());
        // Details can hold text taken from the file, so this is where a line break left unescaped
        // would show.
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(HostileFiles, ReadFileRefused, testing::ValuesIn(RefusalCases()),
                         [](const auto& info) { return info.param.name; });

// Gives an empty text when the key is absent or its value is not a string.
std::string ExchangeText(const QJsonObject& file, int index, const char* key) {
    return file.value(QStringLiteral("exchanges"))
        .toArray()[index]
        .toObject()
        .value(QLatin1String(key))
        .toString()
        .toStdString();
}

// A deleted exchange with the digest computed anew: the file passes every
// check of its own, and the replay names the command it has no answer to.
TEST(ReadFileReplay, DeletedExchangeIsNamedAndNothingOfTheReadShown) {
    const QJsonObject demo = DemoObject();
    // Each of the first four exchanges is removed in turn from the unedited object, so exactly one
    // answer is lacking at a time.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const std::string command = ExchangeText(demo, index, "command");
        const OpenedReadFile opened = ReadFileOf(Resealed(
            WithExchanges(demo, [index](QJsonArray& exchanges) { exchanges.removeAt(index); })));
        ASSERT_TRUE(opened.read);
        ReplayedRead replay(*opened.read, QStringLiteral("edited.vennik"), opened.digest);
        std::vector<std::string> journal;
        RecordingWindow window(journal);
        const std::optional<ReadFileRefusal> refusal = replay.Replay(window);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->check, ReadFileCheck::Replay);
        // The detail is the command as the file writes it, which lets the reader of the message
        // find what is gone.
        EXPECT_EQ(refusal->detail, command);
        EXPECT_NE(RefusalText(*refusal, Language::German).find(command), std::string::npos);
        // The edited file has opened, so it is the replay that must leave the view empty: no
        // serial number, and a tree of DesignNodeCount nodes without any added for months.
        EXPECT_TRUE(replay.Session().View().Data().SerialNumber.empty());
        EXPECT_EQ(replay.Session().View().Tree().Count(), DesignNodeCount);
    }
}

// An answer that does not decode or a status refused, its digest computed
// anew: the replay ends as a card's read would, and is refused with nothing
// of it shown, what was read before it included.
TEST(ReadFileReplay, AnswerThatGivesNoCardIsRefusedAndNothingOfTheReadShown) {
    const QJsonObject demo = DemoObject();
    const QJsonArray exchanges = demo.value(QStringLiteral("exchanges")).toArray();
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        // The first booked month cut to one byte of its three.
        {"00 CA 01 F2 00", "D0 01 20 90 00"},
        {"00 CA 01 F1 00", "6A 88"},
    };
    // Finds the exchange by its command and not by a fixed index, so the test does not depend on
    // the order in which the card is read. If a command occurs more than once, the last one is
    // changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int index = -1;
        for (qsizetype i = 0; i < exchanges.size(); ++i) {
            if (exchanges[i].toObject().value(QStringLiteral("command")).toString() ==
                QLatin1String(c.command)) {
                index = static_cast<int>(i);
            }
        }
        ASSERT_GE(index, 0);
        const OpenedReadFile opened =
            ReadFileOf(Resealed(WithExchangeKey(demo, index, "answer", QLatin1String(c.answer))));
        ASSERT_TRUE(opened.read);
        ReplayedRead replay(*opened.read, QStringLiteral("edited.vennik"), opened.digest);
        std::vector<std::string> journal;
        RecordingWindow window(journal);
        std::optional<ReadFileRefusal> refusal;
        // An answer that cannot be decoded must come back as a refusal and not as an exception.
        // The refusal is declared outside the macro so that its value can be checked afterwards.
        EXPECT_NO_THROW(refusal = replay.Replay(window));
        ASSERT_TRUE(refusal);
        // Incomplete and not Replay: each command found an answer in the file, but the answers did
        // not add up to a read card.
        EXPECT_EQ(refusal->check, ReadFileCheck::Incomplete);
        EXPECT_TRUE(replay.Session().View().Data().SerialNumber.empty());
        EXPECT_TRUE(replay.Session().View().Data().TaxPayerId.empty());
        EXPECT_EQ(replay.Session().View().Tree().Count(), DesignNodeCount);
    }
}

// What the digest is not: a signature. An answer byte changed and the
// digest computed anew opens, and the replay shows the changed value.
TEST(ReadFileReplay, AnswerChangedWithItsDigestComputedAnewOpensWithTheChange) {
    const QJsonObject demo = DemoObject();
    const QJsonArray exchanges = demo.value(QStringLiteral("exchanges")).toArray();
    int status = -1;
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
        if (exchanges[i].toObject().value(QStringLiteral("command")).toString() ==
            QStringLiteral("00 CA 01 F1 00")) {
            status = static_cast<int>(i);
        }
    }
    ASSERT_GE(status, 0);
    // "DE 123/..." becomes "DF 123/...".
    QString answer = exchanges[status].toObject().value(QStringLiteral("answer")).toString();
    // The bytes of "DE 123" as hex text. Five characters from there, "44 45", are replaced by five
    // others, "44 46", so the answer keeps its length and still decodes.
    const qsizetype at = answer.indexOf(QStringLiteral("44 45 20 31 32 33"));
    ASSERT_GE(at, 0);
    answer.replace(at, 5, QStringLiteral("44 46"));
    const OpenedReadFile opened =
        ReadFileOf(Resealed(WithExchangeKey(demo, status, "answer", answer)));
    ASSERT_TRUE(opened.read);
    ReplayedRead replay(*opened.read, QStringLiteral("edited.vennik"), opened.digest);
    std::vector<std::string> journal;
    RecordingWindow window(journal);
    // No refusal means that the replay went through to the end.
    EXPECT_EQ(replay.Replay(window), std::nullopt);
    // Compares the start of the value only; whatever follows the number is not part of this test.
    EXPECT_EQ(replay.Session().View().Data().TaxPayerId.rfind("DF 123/456/78901", 0), 0u)
        << replay.Session().View().Data().TaxPayerId;
}

// The file itself: one that is not there or is a folder cannot be read,
// one over the limit is refused by its size before it is read whole.
TEST(ReadFileAt, FileThatCannotBeReadOrIsTooLarge) {
    // The folder and the files in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.vennik"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing sets the
        // length without the test having to build the content. The block closes the file before it
        // is opened for reading.
        ASSERT_TRUE(file.resize(MaxReadFileSize + 1));
    }
    const QString saved = folder.filePath(QStringLiteral("demo.vennik"));
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(DemoFile()), DemoFile().size());
    }
    const struct {
        QString path;
        // No check means that the file must open. The saved demo file is the counterpart to the
        // refused ones and shows that a sound file is read from the same folder.
        std::optional<ReadFileCheck> check;
    } cases[] = {
        {folder.filePath(QStringLiteral("missing.vennik")), ReadFileCheck::Unreadable},
        {folder.path(), ReadFileCheck::Unreadable},
        {large, ReadFileCheck::Size},
        {saved, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const OpenedReadFile opened = ReadFileAt(c.path);
        if (!c.check) {
            EXPECT_TRUE(opened.read);
            continue;
        }
        ASSERT_TRUE(opened.refusal);
        EXPECT_EQ(opened.refusal->check, *c.check);
        if (*c.check == ReadFileCheck::Unreadable) {
            // The wording comes from the system and differs between platforms, so the test asks
            // only that there is one.
            EXPECT_FALSE(opened.refusal->detail.empty()) << "the system's reason";
        }
    }
}

} // namespace
