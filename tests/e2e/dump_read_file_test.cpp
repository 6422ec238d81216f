// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump --save and --open on the rig: a read saved beside any output
// opens, with pcscd stopped, to the same text, JSON and CSV the card gave,
// but for the one line or key naming the file; every example card in each
// language, and a card speaking T=0. The trace of a file is its exchange,
// its record names it, --lang overrides its language. A file refused by a
// check ends the dump with its reason and exit code 9; a save that cannot
// be written with exit code 8, leaving no file behind.

#include "DumpRig.h"
#include "FullDisk.h"
#include "PdfReadBack.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// The save test expects the code that the tests of --pdf and standard output also expect, so the
// code alone does not tell which output failed; the message on standard error does.
constexpr int OutputNotWritten = 8;
// One code for each check a file can fail; the tests tell the checks apart by the reason on
// standard error.
constexpr int ReadFileRefused = 9;

// A file that does not open or does not parse gives an empty object, not an abort: EXPECT records
// a failed open and the caller goes on with empty strings for the keys it asks for.
QJsonObject FileObject(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// What --open prints: the card's output with the line or key that names
// the file (in the JSON, the last key of the "read" object); the CSV as it is.
QString WithFileNamed(const QString& live, const QStringList& form, const QString& path) {
    // Taken from the file's own key, not computed here; that the digest fits the content is tested
    // through the refused files.
    const QString digest = FileObject(path).value("sha256").toString();
    if (form.contains("--csv")) {
        return live;
    }
    // The text form names the file on its second line, so the insertion point is just after the
    // first line break.
    const qsizetype first = live.indexOf('\n') + 1;
    if (form.contains("--json")) {
        // Finds the closing brace of the object that stands before the "reader" key. Cutting in
        // front of that brace puts the new key last inside the object. The search depends on the
        // dump's exact line break and two-space indent. The path goes in without JSON escaping, so
        // it must hold no quote or backslash.
        const qsizetype readEnd = live.indexOf("},\n  \"reader\": ");
        return live.left(readEnd) + ", \"readFile\": {\"name\": \"" + path + "\", \"sha256\": \"" +
               digest + "\"}" + live.mid(readEnd);
    }
    return live.left(first) + "Read file: " + path + ", SHA-256 " + digest + "\n" + live.mid(first);
}

// output of another read of the card with the time of reading of the
// file at path.
QString ReadWhenTheFileWas(QString output, const QString& path) {
    static const QRegularExpression readAt("(Read at: |\"readAt\": \")[-0-9T:+Z]+");
    // The time starts with a digit, so the replacement reads like \12025-... for a year 2025. Qt
    // takes \1 here because the pattern has a single group and there is no group 12; with twelve
    // or more groups the same text would mean another one.
    return output.replace(readAt, "\\1" + FileObject(path).value("readAt").toString());
}

// pcscd stopped for a scope, started again after it.
class PcscdStopped {
public:
    // The result is kept so that the destructor starts only a service this object stopped. Callers
    // must check Stopped(), since a constructor cannot end the test with ASSERT.
    PcscdStopped() : stopped_(StopPcscd()) {}
    ~PcscdStopped() {
        if (stopped_) {
            // EXPECT and not ASSERT: ASSERT returns from the function, which GoogleTest does not
            // allow in a destructor.
            EXPECT_TRUE(StartPcscd());
        }
    }
    // A copy would start the service a second time, and possibly while the other object still
    // needs it stopped.
    PcscdStopped(const PcscdStopped&) = delete;
    PcscdStopped& operator=(const PcscdStopped&) = delete;
    bool Stopped() const { return stopped_; }

private:
    bool stopped_;
};

int ReportExchanges(const QJsonObject& file) {
    int reports = 0;
    for (const QJsonValue& exchange : file.value("exchanges").toArray()) {
        // Commands are stored as hex bytes parted by spaces, so the prefix with its trailing space
        // matches the two whole bytes 80 42. The bool adds 0 or 1.
        reports += exchange.toObject().value("command").toString().startsWith("80 42 ");
    }
    return reports;
}

// One saved file with the form it was dumped in and the card's own result, kept until pcscd is
// stopped and the file can be opened for comparison.
struct Saved {
    QString path;
    QStringList form;
    DumpResult live;
};

// Works in two phases, because the cards need pcscd and the opening must do without it. First each
// card is dumped and saved in each language and form, then pcscd is stopped and the collected
// files are opened one after the other.
TEST_F(DumpRig, SavedReadOpensWithoutPcscdAsTheCardDumped) {
    const QStringList cards = QorExampleCards();
    // Guards against a short or empty list of examples, with which the loops below would pass
    // while testing little or nothing.
    ASSERT_GE(cards.size(), 4) << cards.join(' ').toStdString();
    struct Card {
        QString profile;
        bool t0;
        QStringList languages;
    };
    // Three languages by six forms make 18 files for an example card, and the T=0 run adds two by
    // six, 12 more: with four example cards that is 84 files.
    std::vector<Card> runs;
    for (const QString& profile : cards) {
        runs.push_back({profile, false, {"de", "fr", "en"}});
    }
    runs.push_back({"demo.json", true, {"de", "en"}});
    const QList<QStringList> forms = {{},         {"--months", "--to", "12/2024"},
                                      {"--json"}, {"--months", "--json"},
                                      {"--csv"},  {"--csv", "--from", "01/2025"}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<Saved> saved;
    for (const Card& run : runs) {
        SimCard card(run.profile, SimCard::FirstReaderPort,
                     run.t0 ? QStringList{"--t0"} : QStringList{});
        WaitForCard(card);
        for (const QString& lang : run.languages) {
            // Starts empty for each language; the first form sets the count and the later ones
            // must match it.
            std::optional<int> reports;
            for (const QStringList& form : forms) {
                // The number of files saved so far is the name, so 0.vennik, 1.vennik and so on;
                // it grows only with the push_back at the end of the round, which keeps the names
                // distinct.
                const QString path = folder.filePath(QString("%1.vennik").arg(saved.size()));
                const QStringList arguments = QStringList{"--save", path, "--lang", lang} + form;
                SCOPED_TRACE(
                    (run.profile + (run.t0 ? " T=0 " : " ") + arguments.join(' ')).toStdString());
                DumpResult live = RunDump(arguments);
                ASSERT_EQ(live.exitCode, 0) << live.err.toStdString();
                if (form.isEmpty()) {
                    // --save alone prints nothing: the text is the card's
                    // dump without it, of a read of its own, whose time of
                    // reading is its own too.
                    EXPECT_EQ(live.out, "");
                    // This replaces the result of the saving run, so the messages on standard
                    // error compared later are those of the plain dump too.
                    live = RunDump({"--lang", lang});
                    ASSERT_EQ(live.exitCode, 0) << live.err.toStdString();
                    live.out = ReadWhenTheFileWas(live.out, path);
                }
                const QJsonObject file = FileObject(path);
                EXPECT_EQ(file.value("program").toString(), "vennik-dump");
                EXPECT_EQ(file.value("language").toString(), lang);
                EXPECT_EQ(file.value("protocol").toString(), run.t0 ? "T=0" : "T=1");
                EXPECT_EQ(file.value("reader").toString(), FirstReader);
                // Every booked month's report is in the file, whatever the
                // output fetched.
                if (!reports) {
                    reports = ReportExchanges(file);
                }
                // The forms ask for different months, such as up to 12/2024 or from 01/2025. An
                // equal count shows that the range narrows the output and not the file.
                EXPECT_EQ(ReportExchanges(file), *reports);
                saved.push_back({path, form, live});
            }
            if (run.profile == "demo.json") {
                EXPECT_EQ(*reports, 6) << "the read's report of all months, then each of five";
            }
        }
        card.Quit();
        // The next card uses the same port and reader. Without waiting for the reader to be empty,
        // the wait for the next card could be met by the one just leaving.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }

    // Lives to the end of the test, so the service is started again even when an ASSERT below
    // returns early.
    const PcscdStopped pcscd;
    ASSERT_TRUE(pcscd.Stopped());
    // Proves that the service is really out of reach; otherwise the openings below would not show
    // that a file needs no pcscd.
    const DumpResult noService = RunDump({"--list-readers"});
    ASSERT_EQ(noService.exitCode, 2) << "pcscd is out of reach while the files are opened";
    EXPECT_TRUE(noService.err.contains("cannot reach the PC/SC service"))
        << noService.err.toStdString();
    for (const Saved& file : saved) {
        // No --lang here: the language must come from the file, or the files saved in German and
        // French would not open to the text the card gave.
        const QStringList arguments = QStringList{"--open", file.path} + file.form;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const DumpResult opened = RunDump(arguments);
        ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
        EXPECT_EQ(opened.out.toStdString(),
                  WithFileNamed(file.live.out, file.form, file.path).toStdString());
        // Messages must match as well, so an opened file may neither add a warning nor lose one
        // the card's dump had.
        EXPECT_EQ(opened.err.toStdString(), file.live.err.toStdString());
    }
}

// The QOR card in the second reader, a card without the application in the
// first: the file holds the second's read alone, and opens as it dumped.
TEST_F(DumpRig, SavedReadKeepsTheQorCardsReaderAlone) {
    // The card without the application sits in the first reader, so the dump has to pass over it
    // before it gets to the card whose read is saved.
    SimCard foreign("foreign.json", SimCard::FirstReaderPort);
    SimCard qor("demo.json", SimCard::SecondReaderPort);
    WaitForCard(foreign);
    WaitForCard(qor, SecondReader);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("second.vennik");
    const DumpResult live = RunDump({"--save", path, "--months", "--json"});
    ASSERT_EQ(live.exitCode, 0) << live.err.toStdString();
    const QJsonObject file = FileObject(path);
    EXPECT_EQ(file.value("reader").toString(), SecondReader);
    const QJsonArray exchanges = file.value("exchanges").toArray();
    ASSERT_FALSE(exchanges.isEmpty());
    // The first exchange is the SELECT. Had the other card's exchange been saved too, the file
    // would begin with that card's refusal.
    EXPECT_EQ(exchanges[0].toObject().value("answer").toString(), "90 00")
        << "the first card's refused SELECT is not the file's";
    const DumpResult opened = RunDump({"--open", path, "--months", "--json"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    // Naming --json alone is enough: it decides where the file is named, and --months has no part
    // in that.
    EXPECT_EQ(opened.out.toStdString(), WithFileNamed(live.out, {"--json"}, path).toStdString());
}

// The card's command and answer lines of a trace, the date and time a
// report command carries blanked: they are the moment it was asked.
QStringList Exchanged(const QString& trace) {
    // Blanks the four bytes after CD 04 and the two after CE 02, so that two report commands asked
    // at different moments compare equal, while the bytes before and after them still count. The
    // pattern wants a space after the last blanked byte, so a further byte must follow it.
    static const QRegularExpression tags("^(\\[default\\] Card,APDU;80 42 .*)CD 04 (.. ){4}CE 02 "
                                         "(.. ){2}");
    QStringList lines;
    // Each line is a copy, because replace edits it in place. Other trace lines are dropped, so
    // the comparison covers commands and answers and nothing else.
    for (QString line : trace.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("[default] Card,APDU;") || line.startsWith("[black] Result;")) {
            lines << line.replace(tags, "\\1CD CE ");
        }
    }
    return lines;
}

TEST_F(DumpRig, TraceOfAnOpenedFileIsItsExchange) {
    SimCard card("demo.json", SimCard::FirstReaderPort, {"--t0"});
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("demo.vennik");
    const DumpResult live = RunDump({"--save", path, "--months", "--trace"});
    ASSERT_EQ(live.exitCode, 0) << live.err.toStdString();
    const DumpResult opened = RunDump({"--open", path, "--months", "--trace"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_EQ(Exchanged(opened.err), Exchanged(live.err));
    // Equal lists could both lack the automatic exchanges; the count rules that out.
    EXPECT_GT(Exchanged(opened.err).filter(" (auto)").size(), 10) << "the channel's own, marked";
    // The protocol line is not among the lines Exchanged keeps, so it needs a check of its own.
    EXPECT_TRUE(opened.err.contains("[maroon] Protokoll T=0")) << opened.err.toStdString();
    const DumpResult quiet = RunDump({"--open", path, "--months"});
    EXPECT_EQ(quiet.err, "") << "no trace without --trace";
}

// A file read in German, opened in another language: the texts come out as
// the card gave them in that language, the time of reading as the file's.
TEST_F(DumpRig, LanguageOfAnOpenedFileIsOverriddenByLang) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("demo.vennik");
    ASSERT_EQ(RunDump({"--save", path, "--lang", "de"}).exitCode, 0);
    for (const QStringList& form : QList<QStringList>{{"--months"}, {"--months", "--json"}}) {
        for (const char* lang : {"fr", "en"}) {
            SCOPED_TRACE((form.join(' ') + " " + lang).toStdString());
            const DumpResult live = RunDump(QStringList{"--lang", lang} + form);
            ASSERT_EQ(live.exitCode, 0) << live.err.toStdString();
            // --lang is given along with --open, while the file itself says "de"; without it the
            // output would be German.
            const DumpResult opened = RunDump(QStringList{"--open", path, "--lang", lang} + form);
            ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
            // The live dump is a read of its own and differs from the opened file in two places,
            // the time of reading and the naming of the file. Both are put into it before the
            // exact comparison.
            EXPECT_EQ(opened.out.toStdString(),
                      WithFileNamed(ReadWhenTheFileWas(live.out, path), form, path).toStdString());
        }
    }
}

// The record of a file: the same as the card's, with the file and its
// SHA-256 named.
TEST_F(DumpRig, RecordOfAnOpenedFileNamesTheFile) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("demo.vennik");
    const QString liveRecord = folder.filePath("live.pdf");
    const QString fileRecord = folder.filePath("file.pdf");
    // Read in one zone, opened in another: the record says when the card
    // was read, with the offset of where it was read.
    QProcessEnvironment reading = QProcessEnvironment::systemEnvironment();
    reading.insert("TZ", "Europe/Berlin");
    QProcessEnvironment opening = QProcessEnvironment::systemEnvironment();
    opening.insert("TZ", "America/New_York");
    // One run writes both the file and the record, so the two describe the same read and their
    // times can be compared without adjusting.
    ASSERT_EQ(RunDump({"--save", path, "--pdf", liveRecord, "--lang", "en"},
                      QStringLiteral(VENNIK_DUMP), reading)
                  .exitCode,
              0);
    // No --lang: the record takes English from the file, which the labels looked for below rely
    // on.
    const DumpResult opened =
        RunDump({"--open", path, "--pdf", fileRecord}, QStringLiteral(VENNIK_DUMP), opening);
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, "");
    const QString live = PdfText(liveRecord);
    const QString text = PdfText(fileRecord);
    // A long path or digest may wrap in the PDF; simplified turns line breaks and runs of spaces
    // into single spaces, so a break at a space does not hide the text.
    EXPECT_TRUE(text.simplified().contains("Saved read: " + path)) << text.toStdString();
    EXPECT_TRUE(
        text.simplified().contains("SHA-256: " + FileObject(path).value("sha256").toString()))
        << text.toStdString();
    EXPECT_FALSE(live.contains("Saved read"));
    // pdftotext starts each page with a form feed.
    for (const QString& line : live.split('\n', Qt::SkipEmptyParts)) {
        // Checked in one direction only: the file's record must hold each line of the card's, and
        // may hold more, such as the lines naming the file.
        EXPECT_TRUE(text.simplified().contains(line.simplified())) << line.toStdString();
    }
    // Berlin is at +01:00 in winter and +02:00 in summer, so both are accepted and the test passes
    // all year.
    EXPECT_TRUE(live.contains(QRegularExpression("Read on: \\S+ \\S+ UTC\\+0[12]:00\n")))
        << live.toStdString();
    const QString readAt = XmpValues(PdfXmp(liveRecord)).value("dc:date");
    EXPECT_TRUE(readAt.contains(QRegularExpression("T\\S+\\+0[12]:00$"))) << readAt.toStdString();
    // Had the opening taken its own zone, the offset would be New York's and the strings would
    // differ, even for the same moment.
    EXPECT_EQ(XmpValues(PdfXmp(fileRecord)).value("dc:date"), readAt);
}

// The saved demo file with an edit; the digest computed anew when resealed,
// as anyone editing the file by hand can.
QByteArray Edited(const QByteArray& bytes, const std::function<void(QJsonObject&)>& edit,
                  bool resealed) {
    QJsonObject file = QJsonDocument::fromJson(bytes).object();
    edit(file);
    if (!resealed) {
        return QJsonDocument(file).toJson(QJsonDocument::Indented);
    }
    // The digest covers the file's text with 64 zeros in the digest's place. So the zeros go in
    // first, the text is written out and hashed, and the hash then takes their place. Hashing the
    // text with the old digest in it would give another value.
    file["sha256"] = QString(64, '0');
    QByteArray out = QJsonDocument(file).toJson(QJsonDocument::Indented);
    // The hash in hex is 64 characters too, so no other byte moves. The first run of 64 zeros is
    // taken, so no earlier value in the file may hold one.
    out.replace(out.indexOf(QByteArray(64, '0')), 64,
                QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex());
    return out;
}

// The exchanges of file without the first whose command starts with prefix.
void WithoutExchange(QJsonObject& file, const QString& prefix) {
    // A copy of the array: the removal reaches the file only when it is assigned back at the end.
    // Without a match the same exchanges go back.
    QJsonArray exchanges = file["exchanges"].toArray();
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
        if (exchanges[i].toObject().value("command").toString().startsWith(prefix)) {
            exchanges.removeAt(i);
            // Only the first match goes; later exchanges with the same prefix stay in the file.
            break;
        }
    }
    file["exchanges"] = exchanges;
}

TEST_F(DumpRig, RefusedFileEndsTheDumpWithItsReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString demo = folder.filePath("demo.vennik");
    {
        // The card is needed for this one save; the block ends its life before the files are
        // opened.
        SimCard card("demo.json", SimCard::FirstReaderPort);
        WaitForCard(card);
        ASSERT_EQ(RunDump({"--save", demo}).exitCode, 0);
    }
    QFile saved(demo);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // 11 is the length of the key with its colon, space and opening quote, so this is the position
    // of the first hex digit of the first answer in the file.
    const qsizetype answer = bytes.indexOf("\"answer\": \"") + 11;
    QByteArray changedByte = bytes;
    // The digit always changes and stays a digit, so an answer 90 00 becomes 80 00. The file keeps
    // its length and form and fails at the digest alone.
    changedByte[answer] = changedByte[answer] == '9' ? '8' : '9';

    // The edits are resealed so that the digest fits again and the check meant by the case is the
    // one that refuses the file. The changed byte is left unsealed, since there the digest is the
    // point.
    const struct {
        const char* name;
        QByteArray file; // empty: no file there
        QStringList arguments;
        // Only the start of the message is compared, so a reason may end where details follow, as
        // after "The file is not JSON: ".
        QString reason; // after "vennik-dump: FILE: "
    } cases[] = {
        {"missing", {}, {"--lang", "en"}, "The file cannot be read: No such file or directory"},
        {"size",
         QByteArray(17 * 1024 * 1024, ' '),
         {"--lang", "en"},
         "The file is larger than 16 MiB"},
        {"JSON", bytes.left(bytes.size() / 2), {"--lang", "en"}, "The file is not JSON: "},
        {"format",
         Edited(
             bytes, [](QJsonObject& f) { f["version"] = 2; }, true),
         {"--lang", "en"},
         "The file is no Vennik read of version 1: version 2"},
        {"digest",
         changedByte,
         {"--lang", "en"},
         "The file's digest does not match: the file is no longer the one saved"},
        {"digest in German",
         changedByte,
         {"--lang", "de"},
         "Die Prüfsumme der Datei stimmt nicht: die Datei ist nicht mehr die gespeicherte"},
        {"structure",
         Edited(
             bytes, [](QJsonObject& f) { f.remove("atr"); }, true),
         {"--lang", "en"},
         "The file is faulty: key \"atr\" is missing"},
        {"replay of the read",
         Edited(
             bytes, [](QJsonObject& f) { WithoutExchange(f, "00 CA 01 F1 "); }, true),
         {"--lang", "en"},
         "The read holds no answer to the command 00 CA 01 F1 00"},
        {"replay of a month's report",
         Edited(
             bytes, [](QJsonObject& f) { WithoutExchange(f, "80 42 "); }, true),
         {"--lang", "en", "--csv"},
         "The read holds no answer to the command 80 42 03 00 14 "},
        {"replay of no QOR card",
         Edited(
             bytes,
             [](QJsonObject& f) {
                 // Qt's JSON values are copies, so the changed object goes back into the array and
                 // the array into the file. 6A 82 is the card's "not found" status, here as the
                 // answer to the SELECT.
                 QJsonArray exchanges = f["exchanges"].toArray();
                 QJsonObject select = exchanges[0].toObject();
                 select["answer"] = "6A 82";
                 exchanges[0] = select;
                 f["exchanges"] = exchanges;
             },
             true),
         {"--lang", "fr"},
         "Le fichier ne restitue pas une lecture complète d'une carte QOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own name and so its own file; "digest in German" becomes
        // digest-in-German.vennik. A file left from another case could otherwise stand in for the
        // missing one.
        const QString path = folder.filePath(QString(c.name).replace(' ', '-') + ".vennik");
        if (!c.file.isEmpty()) {
            // The QFile closes at the end of this block, which writes out its buffer before the
            // dump opens the file.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.file), c.file.size());
        }
        const DumpResult result = RunDump(QStringList{"--open", path} + c.arguments);
        EXPECT_EQ(result.exitCode, ReadFileRefused) << result.err.toStdString();
        EXPECT_EQ(result.out, "") << "nothing of a refused file";
        EXPECT_TRUE(result.err.startsWith("vennik-dump: " + path + ": " + c.reason))
            << result.err.toStdString();
        // The reason is the whole of standard error, one line with nothing after it.
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    }
}

TEST_F(DumpRig, SaveThatCannotBeWrittenLeavesNoFile) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const std::string old = "an old read file\n";
    // The old file must be put there before the disk is filled; afterwards there is no room for
    // it.
    ASSERT_TRUE(disk.Put("old.vennik", old));
    ASSERT_TRUE(disk.Fill());
    QTemporaryDir nodes;
    ASSERT_TRUE(nodes.isValid());
    const QString device = nodes.filePath("full");
    // A node of the test's own, so a save that replaced the path by a plain file would be seen by
    // the check below and would harm no device of the system.
    const QString unusable = MakeNode(device, 1, 7);
    if (!unusable.isEmpty()) {
        GTEST_SKIP() << "no device node here: " << unusable.toStdString();
    }
    const struct {
        const char* name;
        QString path;
        QStringList output;
        const char* reason;
    } cases[] = {
        {"full disk", disk.FilePath("new.vennik"), {}, std::strerror(ENOSPC)},
        {"full disk beside the JSON",
         disk.FilePath("new.vennik"),
         {"--json"},
         std::strerror(ENOSPC)},
        {"full disk over an old file",
         disk.FilePath("old.vennik"),
         {"--csv"},
         std::strerror(ENOSPC)},
        {"full device", device, {}, std::strerror(ENOSPC)},
        {"folder that is not there",
         nodes.filePath("missing/new.vennik"),
         {},
         std::strerror(ENOENT)},
    };
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DumpResult result = RunDump(QStringList{"--save", c.path} + c.output);
        EXPECT_EQ(result.exitCode, OutputNotWritten) << result.err.toStdString();
        EXPECT_EQ(result.out, "") << "no output beside a file not written";
        // The whole of standard error is compared, so a second message about the same failure
        // would fail the case too.
        EXPECT_EQ(result.err, "vennik-dump: cannot write " + c.path + ": " +
                                  QString::fromLocal8Bit(c.reason) + "\n");
    }
    EXPECT_FALSE(QFileInfo::exists(disk.FilePath("new.vennik")));
    EXPECT_EQ(FileBytes(disk.FilePath("old.vennik")), old);
    EXPECT_TRUE(IsCharacterDevice(device));
    EXPECT_FALSE(QFileInfo::exists(nodes.filePath("missing")));
    const QDir diskFolder(QFileInfo(disk.FilePath("old.vennik")).absolutePath());
    // The old file is one of the two. A temporary file left behind by a failed save would raise
    // the count, and Hidden makes names starting with a dot count as well.
    EXPECT_EQ(diskFolder.entryList(QDir::Files | QDir::Hidden).size(), 2)
        << diskFolder.entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

// The card pulled before each month's report the save fetches itself
// (--json shows no month): no file, no output, exit code 6.
TEST_F(DumpRig, SaveOfACardPulledWritesNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("card.vennik");
    int commands = 0;
    {
        SimCard whole("demo.json", SimCard::FirstReaderPort);
        WaitForCard(whole);
        ASSERT_EQ(RunDump({"--save", path, "--json"}).exitCode, 0);
        // The count of commands in a complete save tells where its end lies, so the positions
        // below follow the card's content and are not fixed numbers.
        commands = static_cast<int>(ReceivedCommands(whole).size());
        whole.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
    // The complete save wrote this path; it must be gone, or the checks that no file exists would
    // fail on it.
    ASSERT_TRUE(QFile::remove(path));
    // Covers the last five commands, one for each month's report of the demo card: with 30
    // commands in all, the positions 26 to 30.
    for (int position = commands - 4; position <= commands; ++position) {
        SCOPED_TRACE("pulled before command " + std::to_string(position));
        SimCard pulled("demo.json", SimCard::FirstReaderPort,
                       {"--remove-at", QString::number(position)});
        WaitForCard(pulled);
        const QStringList received = [&] {
            const DumpResult result = RunDump({"--save", path, "--json"});
            EXPECT_EQ(result.exitCode, 6) << result.err.toStdString();
            EXPECT_EQ(result.out, "");
            return ReceivedCommands(pulled);
        }();
        // Shows that the pull fell among the reports and not earlier in the read, where the same
        // exit code would prove less.
        EXPECT_TRUE(received.last().startsWith("80 42 ")) << "a month's report for the file";
        EXPECT_FALSE(QFileInfo::exists(path));
        pulled.Quit();
        // The next round puts its card into the same reader, so this one must be seen to leave
        // first.
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// An existing file is replaced, as --pdf replaces a record.
TEST_F(DumpRig, SaveReplacesAnExistingFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("card.vennik");
    {
        // The block closes the file before the dump replaces it. Its text is not JSON, so if it
        // were still there at the end, FileObject would give an empty object and no format.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an old read file\n");
    }
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult saved = RunDump({"--save", path});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, "") << "--save alone prints nothing";
    EXPECT_EQ(FileObject(path).value("format").toString(), "vennik-read");
}

} // namespace
