// SPDX-License-Identifier: GPL-3.0-or-later
// The rig with four readers (scripts/rig --four-readers): two vpcd entries,
// each card in the reader its port belongs to; and vennik-dump
// --all-readers over them.

#include "DumpRig.h"
#include "PdfReadBack.h"

#include "ExclusiveHolder.h"
#include "TransactionHolder.h"
#include "Waits.h"
#include "data/keep/ReadFileFormat.h"

#include <QRegularExpression>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

// Counts the log's lines that are neither empty nor begin with '#', so notes such as "# reset" do
// not count. A log of "# reset", one command line and an empty line gives 1. The pull and
// transaction tests compare this number with a position or with another run's count.
int CommandCount(const QString& simLog) {
    int count = 0;
    for (const QString& line : simLog.split('\n', Qt::SkipEmptyParts)) {
        count += line.startsWith('#') ? 0 : 1;
    }
    return count;
}

// The batch's entry for a card read, without what only the batch says of it.
// An entry of the case as a dump of its card alone gives it; what made the
// output is left out, as two reads of a card differ in their time.
QJsonObject AsOneCard(QJsonObject entry) {
    // The entry comes in by value, so the caller's JSON keeps these keys. Removing a key that is
    // not there does nothing, which lets one helper serve entries with and without a saved file.
    // OneCardJson drops "read" as well, so both sides of a comparison lack it.
    entry.remove("read");
    entry.remove("result");
    entry.remove("savedAs");
    entry.remove("notSaved");
    return entry;
}

// Uses EXPECT because a gtest ASSERT needs a function returning void. Output that is no JSON array
// fails the test here and comes back as an empty array, so a caller should check the size before
// it indexes the entries.
QJsonArray ParseJsonArray(const DumpResult& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isArray());
    return document.array();
}

// One index means the same place throughout: entry i of Readers(), card i of InsertCase and entry
// i of the batch's output belong together. Tests that need fewer cards make their own SimCard
// objects instead of calling InsertCase.
class AllReadersRig : public DumpRig {
protected:
    // The readers of the second vpcd entry, which carry a "2" in the name. The names must match
    // the tool's output letter for letter, as the tests compare whole lines and whole JSON values
    // with them.
    static constexpr const char* ThirdReader = "Virtual PCD 2 00 00";
    static constexpr const char* FourthReader = "Virtual PCD 2 00 01";

    void SetUp() override {
        DumpRig::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the waits
        // below would still run for readers that may not be there.
        if (IsSkipped()) {
            return;
        }
        // Each test starts from empty readers. A fatal failure in SetUp keeps the test body from
        // running, so a card left over from an earlier test shows here and not as a wrong entry
        // later.
        ASSERT_TRUE(BlockUntilCardState(ThirdReader, false));
        ASSERT_TRUE(BlockUntilCardState(FourthReader, false));
    }

    // The order in which the batch is expected to list its entries; the tests index the JSON array
    // with the same numbers. Changing it breaks the comparisons and the pairing with the ports in
    // InsertCase.
    static QStringList Readers() { return {FirstReader, SecondReader, ThirdReader, FourthReader}; }

    // QOR cards in the first three readers and a foreign card in the
    // fourth; extra arguments for the second card's simulator.
    void InsertCase(const QStringList& secondCardArguments = {},
                    const char* secondProfile = "large-cert.json") {
        // Cards are appended, in the order of Readers(). A second call in one test needs Clear
        // first: otherwise the ports are still taken, and Card(i) and the wait below would go to
        // the old cards 0 to 3.
        cards_.push_back(std::make_unique<SimCard>("demo.json", SimCard::FirstReaderPort));
        cards_.push_back(std::make_unique<SimCard>(secondProfile, SimCard::SecondReaderPort,
                                                   secondCardArguments));
        cards_.push_back(std::make_unique<SimCard>("no-months.json", SimCard::ThirdReaderPort));
        cards_.push_back(std::make_unique<SimCard>("foreign.json", SimCard::FourthReaderPort));
        // All four cards have to be present before a test runs the tool, or the batch could meet a
        // reader that is still empty. The temporary string behind c_str() lives until the call
        // returns, which is long enough here.
        for (int i = 0; i < 4; ++i) {
            WaitForCard(*cards_[static_cast<std::size_t>(i)], Readers()[i].toStdString().c_str());
        }
    }

    // Takes the case's cards out and waits until the readers show them gone.
    void Clear() {
        cards_.clear();
        // The readers notice a removal only after a while, so a new case put in at once could meet
        // the old state. A failing ASSERT leaves this function but not the test that called it.
        for (const QString& reader : Readers()) {
            ASSERT_TRUE(BlockUntilCardState(reader.toStdString(), false));
        }
    }

    // The index counts from 0 in reader order and is not checked, so InsertCase must have run. The
    // reference ends with the next Clear, which destroys the card.
    SimCard& Card(int index) { return *cards_[static_cast<std::size_t>(index)]; }

    // The one-card dump of reader, for comparison.
    QJsonObject OneCardJson(const QString& reader, const QStringList& arguments = {}) {
        // Reads the card again in a run of its own, so the card must still be in the reader. The
        // arguments have to ask for the same content as the batch did, such as "--months", or the
        // two objects differ for that reason alone.
        const DumpResult one = RunDump(QStringList{"--reader", reader, "--json"} + arguments);
        EXPECT_EQ(one.exitCode, 0) << one.err.toStdString();
        QJsonObject dump = ParseJson(one);
        dump.remove("read");
        return dump;
    }

private:
    // Owns the case's simulators. The fixture outlives the locals of a test body, so a holder made
    // in a test lets go of its card before the cards are destroyed.
    std::vector<std::unique_ptr<SimCard>> cards_;
};

TEST_F(AllReadersRig, FourReadersEachHoldTheCardOfTheirPort) {
    // Only the second entry's readers get cards. The first two must then say "no card", which
    // would fail if a port led to a reader of the other entry.
    SimCard qor("demo.json", SimCard::ThirdReaderPort);
    SimCard foreign("foreign.json", SimCard::FourthReaderPort);
    WaitForCard(qor, ThirdReader);
    WaitForCard(foreign, FourthReader);
    const DumpResult listed = RunDump({"--list-readers"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "Virtual PCD 00 00: no card\n"
                          "Virtual PCD 00 01: no card\n"
                          "Virtual PCD 2 00 00: a card with the QOR application\n"
                          "Virtual PCD 2 00 01: a card without the QOR application\n");
}

TEST_F(AllReadersRig, ReadsEveryQorCardAtOnceAndListsTheOthers) {
    InsertCase();
    const DumpResult json = RunDump({"--all-readers", "--json", "--months", "--lang", "en"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray entries = ParseJsonArray(json);
    ASSERT_EQ(entries.size(), 4) << json.out.toStdString();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].toObject()["reader"].toString(), Readers()[i]);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Readers()[i].toStdString());
        EXPECT_EQ(entries[i].toObject()["result"].toString(), "read");
        // Each card's entry is the card's own dump: nothing of another card in it.
        EXPECT_EQ(AsOneCard(entries[i].toObject()),
                  OneCardJson(Readers()[i], {"--months", "--lang", "en"}));
    }
    // The whole object is compared, so any further key, such as card data or a reason, would fail
    // the test. The foreign card also leaves the exit code at 0.
    EXPECT_EQ(entries[3].toObject(),
              (QJsonObject{{"reader", FourthReader}, {"result", "foreign card"}}));

    const DumpResult text = RunDump({"--all-readers", "--lang", "en"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // A block per card read, in reader order, then the table.
    const qsizetype first = text.out.indexOf("Reader: Virtual PCD 00 00\n");
    const qsizetype second = text.out.indexOf("Reader: Virtual PCD 00 01\n");
    const qsizetype third = text.out.indexOf("Reader: Virtual PCD 2 00 00\n");
    // indexOf gives -1 for a missing block, and the chain catches that too: first must be exactly
    // 0, and with second at -1 the test 0 < -1 fails. A missing third block fails in the same way.
    EXPECT_TRUE(first == 0 && first < second && second < third) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains("Reader: Virtual PCD 2 00 01"));
    // Columns are as wide as their widest cell plus two spaces, counted in characters and not in
    // UTF-8 bytes. The tax payer column is 37 wide: the Lefèvre cell has 35 characters and 2
    // spaces, the Müller cell 32 and 5. Nothing may follow the table.
    EXPECT_TRUE(text.out.endsWith(
        "Reader               Serial number  Tax payer                            Months  Result\n"
        "Virtual PCD 00 00    0A1B2C3D4E5F   DE 123/456/78901 Bäckerei Müller     5       read\n"
        "Virtual PCD 00 01    0A1B2C3E4F60   DE 987/654/32109 Kiosk am Dom        2       read\n"
        "Virtual PCD 2 00 00  112233445566   FR 12 345678901 Boulangerie Lefèvre  0       read\n"
        "Virtual PCD 2 00 01                                                              a card "
        "without the QOR application\n"))
        << text.out.toStdString();
}

TEST_F(AllReadersRig, OneCsvForAllCardsUnderOneHeader) {
    InsertCase();
    const DumpResult all = RunDump({"--all-readers", "--csv"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    QString expected;
    for (int i = 0; i < 3; ++i) {
        const DumpResult one = RunDump({"--reader", Readers()[i], "--csv"});
        ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
        // The first output is taken whole; from the others the header goes, up to and including
        // its line end. For "a\r\nb" indexOf gives 1, and mid(3) leaves "b". An output that is
        // only a header adds nothing.
        expected += i == 0 ? one.out : one.out.mid(one.out.indexOf("\r\n") + 2);
    }
    EXPECT_EQ(all.out, expected);
    // The card without booked months says so behind its reader.
    EXPECT_TRUE(
        all.err.contains("vennik-dump: Virtual PCD 2 00 00: the card lists no booked month\n"))
        << all.err.toStdString();
}

TEST_F(AllReadersRig, CardPulledDuringTheBatchFailsAloneWithExitEleven) {
    // The length of a full read is measured and not written down, so the last position below
    // follows the profile and the tool. The measuring run uses the profile and the output options
    // of the later batch.
    int commands = 0;
    {
        SimCard whole("large-cert.json", SimCard::SecondReaderPort);
        WaitForCard(whole, SecondReader);
        const DumpResult read = RunDump({"--reader", SecondReader, "--json", "--months"});
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        commands = CommandCount(whole.Log());
        // The port and the reader must be free again before InsertCase puts its own card there, so
        // the simulator is ended and the removal awaited. The log is read before that.
        whole.Quit();
        ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    }
    // Keeps the three positions apart and in order: with more than 10 commands, 8 lies inside the
    // read and the last one behind it.
    ASSERT_GT(commands, 10);
    // In the status, in the certificate, at the last month's report.
    for (const int position : {2, 8, commands}) {
        SCOPED_TRACE("pulled before command " + std::to_string(position));
        InsertCase({"--remove-at", QString::number(position)});
        const DumpResult result = RunDump({"--all-readers", "--json", "--months"});
        EXPECT_EQ(result.exitCode, 11) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("vennik-dump: Virtual PCD 00 01: the card was removed or "
                                        "stopped answering during the read\n"))
            << result.err.toStdString();
        // The log counts the command at which the card went, and none after it. With position 2 it
        // holds two commands: the tool neither tries again nor goes on with that card.
        EXPECT_EQ(CommandCount(Card(1).Log()), position);
        const QJsonArray entries = ParseJsonArray(result);
        ASSERT_EQ(entries.size(), 4) << result.out.toStdString();
        // Compared whole, so what was read before the pull must not show up in the entry. With
        // position 8 the card had already answered several commands, yet only the reason is given.
        EXPECT_EQ(entries[1].toObject(),
                  (QJsonObject{{"reader", SecondReader},
                               {"result", "failed"},
                               {"reason", "the card was removed or stopped answering during "
                                          "the read"}}));
        // The others are read whole, as each alone.
        for (const int i : {0, 2}) {
            EXPECT_EQ(entries[i].toObject()["result"].toString(), "read");
            EXPECT_EQ(AsOneCard(entries[i].toObject()), OneCardJson(Readers()[i], {"--months"}));
        }
        // The next round uses the same four ports, and InsertCase only appends.
        Clear();
    }
}

TEST_F(AllReadersRig, CardHeldByAnotherProgramIsListedAndSkipped) {
    InsertCase();
    // Taken after InsertCase has seen the card, and held to the end of the test, so both runs
    // below meet the card in use.
    ExclusiveHolder holder(SecondReader);
    ASSERT_TRUE(holder.Holding());
    const DumpResult text = RunDump({"--all-readers"});
    // A card in use is listed but is no failure: the exit code stays 0, unlike the 11 for a card
    // pulled during the read.
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(
        QRegularExpression("\nVirtual PCD 00 01 +a card in use by another program\n")))
        << text.out.toStdString();
    EXPECT_FALSE(text.out.contains("Reader: Virtual PCD 00 01\n"));
    const DumpResult json = RunDump({"--all-readers", "--json"});
    const QJsonArray entries = ParseJsonArray(json);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[1].toObject()["result"].toString(), "in use");
    EXPECT_EQ(entries[0].toObject()["result"].toString(), "read");
}

// The batch's connection holds a transaction on its card while it reads:
// another program's transaction on that card begins only once the batch is
// done with it, and the card is never reset.
TEST_F(AllReadersRig, EachCardIsReadInsideATransactionAndLeftAsItIs) {
    // The delay stretches the read, so that the holder below asks for its transaction while the
    // batch is still reading. At full speed the batch could be done before that, and the test
    // would show nothing.
    const QStringList slow{"--delay-ms", "50"};
    int commands = 0;
    {
        SimCard whole("demo.json", SimCard::FirstReaderPort);
        WaitForCard(whole);
        const DumpResult read = RunDump({"--reader", FirstReader});
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        // The number of commands of an undisturbed read of this profile, to compare with the
        // batch's count once the holder has its transaction.
        commands = CommandCount(whole.Log());
        whole.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
    SimCard first("demo.json", SimCard::FirstReaderPort, slow);
    WaitForCard(first);
    // Started by hand, as RunDump gives its result only when the tool has ended, and this test has
    // to act in the middle of the run.
    QProcess dump;
    dump.start(QStringLiteral(VENNIK_DUMP), {"--all-readers", "--trace"});
    QString trace;
    // The batch has its card: the SELECT went through.
    ASSERT_TRUE(WaitUntil([&] {
        // QProcess waits here on standard output, its default channel, while the trace comes on
        // standard error. The wait still takes in both, and its limit of 100 ms lets the loop look
        // at the trace again. The pieces are added up, as the line may arrive in parts.
        dump.waitForReadyRead(100);
        trace += QString::fromUtf8(dump.readAllStandardError());
        return trace.contains("Virtual PCD 00 00: [maroon] QOR gefunden in Virtual PCD 00 00\n");
    })) << trace.toStdString();
    // Waits until the batch's transaction on the card ends.
    const TransactionHolder holder(FirstReader);
    ASSERT_TRUE(holder.Holding());
    // Were the holder let in between two commands, the log would be shorter than the full read at
    // this moment.
    EXPECT_EQ(CommandCount(first.Log()), commands) << first.Log().toStdString();
    // Only the log from the first SELECT on is looked at: a reset from before the read, as when
    // the card is put in, is no concern here.
    EXPECT_FALSE(first.Log().mid(first.Log().indexOf("00 A4 04 00")).contains("# reset"))
        << first.Log().toStdString();
    // The holder still has the card at this point, so the batch must be able to end without it.
    // The exit code holds only once the process has finished.
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0) << trace.toStdString();
}

TEST_F(AllReadersRig, NoQorCardInAnyReaderIsExitThree) {
    // A foreign card and three empty readers: a card being present is not enough for exit code 0.
    // The table is still written to standard output.
    SimCard foreign("foreign.json", SimCard::ThirdReaderPort);
    WaitForCard(foreign, ThirdReader);
    const DumpResult result = RunDump({"--all-readers"});
    EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
    EXPECT_TRUE(
        result.err.endsWith("vennik-dump: no card with the QOR application in any reader\n"))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QRegularExpression("\nVirtual PCD 00 00 +no card\n")))
        << result.out.toStdString();
}

TEST_F(AllReadersRig, SaveDirKeepsOneReadFilePerCardAndReplacesNone) {
    InsertCase();
    QTemporaryDir folder;
    // Run without "--months", yet the file opened below with "--months" has to give every month:
    // what is saved does not depend on what is shown.
    const DumpResult saved = RunDump({"--all-readers", "--save-dir", folder.path(), "--json"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QJsonArray entries = ParseJsonArray(saved);
    ASSERT_EQ(entries.size(), 4);
    const QStringList serials{"0A1B2C3D4E5F", "0A1B2C3E4F60", "112233445566"};
    QMap<QString, QByteArray> written;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(serials[i].toStdString());
        const QString path = entries[i].toObject()["savedAs"].toString();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        const OpenedReadFile opened = ReadFileAt(path);
        ASSERT_TRUE(opened.read) << path.toStdString();
        EXPECT_EQ(opened.read->reader, Readers()[i].toStdString());
        // The day comes from the time stored in the file and not from the test's clock, so a read
        // close to midnight still matches its name.
        EXPECT_EQ(QFileInfo(path).fileName(),
                  serials[i] + "-" + opened.read->readAt.toString("yyyy-MM-dd") + ".vennik");
        // The file gives the card's dump again, every month in it.
        const DumpResult reopened = RunDump({"--open", path, "--json", "--months"});
        ASSERT_EQ(reopened.exitCode, 0) << reopened.err.toStdString();
        QJsonObject fromFile = ParseJson(reopened);
        const QJsonObject read = fromFile["read"].toObject();
        EXPECT_EQ(read["reader"].toString(), Readers()[i]);
        EXPECT_EQ(read["readFile"].toObject()["name"].toString(), path);
        fromFile.remove("read");
        EXPECT_EQ(fromFile, OneCardJson(Readers()[i], {"--months"}));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes are kept to show after the second run that the files were left as they were.
        written[path] = file.readAll();
    }
    // Three files for four readers: the foreign card leaves none.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);

    // Once more: every file is there, none is replaced.
    const DumpResult again = RunDump({"--all-readers", "--save-dir", folder.path()});
    // Serial number and day make up the name, so the second run meets the names of the first. Exit
    // code 8 tells of cards read but not saved.
    EXPECT_EQ(again.exitCode, 8) << again.err.toStdString();
    for (auto file = written.begin(); file != written.end(); ++file) {
        const std::string line = "not saved: the file " + file.key().toStdString() +
                                 " exists already; it is not replaced\n";
        EXPECT_NE(again.err.toStdString().find(line), std::string::npos) << again.err.toStdString();
        QFile kept(file.key());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), file.value());
    }
}

// A case saved on one day and opened on another: a folder or several files
// give the same combined outputs as the cards gave.
TEST_F(AllReadersRig, FilesOfACaseGiveTheCasesOutputs) {
    InsertCase();
    QTemporaryDir folder;
    const DumpResult saved =
        RunDump({"--all-readers", "--save-dir", folder.path(), "--json", "--months"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const DumpResult cardsCsv = RunDump({"--all-readers", "--csv"});
    ASSERT_EQ(cardsCsv.exitCode, 0) << cardsCsv.err.toStdString();
    const QJsonArray cards = ParseJsonArray(saved);
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << cards[i].toObject()["savedAs"].toString();
    }
    // The folder's files in name order, which here is the readers' order.
    ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QFileInfo(files[0]).fileName(), QFileInfo(files[1]).fileName(),
                           QFileInfo(files[2]).fileName()}));
    const DumpResult opened = RunDump({"--open", folder.path(), "--json", "--months"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    const QJsonArray entries = ParseJsonArray(opened);
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QJsonObject entry = entries[i].toObject();
        EXPECT_EQ(entry["result"].toString(), "read");
        EXPECT_EQ(entry["read"].toObject()["readFile"].toObject()["name"].toString(), files[i]);
        // The file's time of reading is the card's, as the batch read it.
        EXPECT_EQ(entry["read"].toObject()["readAt"],
                  cards[i].toObject()["read"].toObject()["readAt"]);
        EXPECT_EQ(AsOneCard(entry), AsOneCard(cards[i].toObject()));
    }
    // The files are given one by one here, where the JSON run above was given the folder. The
    // result must equal the cards' CSV byte for byte, with its single header.
    const DumpResult csv = RunDump(QStringList{"--open"} + files + QStringList{"--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, cardsCsv.out);
    const DumpResult text = RunDump(QStringList{"--open"} + files);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The first column is headed "File" instead of "Reader" and holds the full path. The path is
    // escaped, as its dots would otherwise match any character.
    EXPECT_TRUE(text.out.contains(
        QRegularExpression("\nFile +Serial number +Tax payer +Months +Result\n" +
                           QRegularExpression::escape(files[0]) + " +0A1B2C3D4E5F +DE ")))
        << text.out.toStdString();

    // A file that is no read fails alone; the others are read.
    QFile broken(folder.filePath("0A1B2C3D9-broken.vennik"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Valid JSON without any content, so the tool has to notice more than a syntax error. The file
    // is closed before the run, so that the text is on disk.
    broken.write("{}");
    broken.close();
    const DumpResult withBroken = RunDump({"--open", folder.path(), "--json"});
    EXPECT_EQ(withBroken.exitCode, 11) << withBroken.err.toStdString();
    const QJsonArray four = ParseJsonArray(withBroken);
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[1].toObject()["readFile"].toObject()["name"].toString(), broken.fileName());
    EXPECT_EQ(four[1].toObject()["result"].toString(), "failed");
    for (const int i : {0, 2, 3}) {
        EXPECT_EQ(four[i].toObject()["result"].toString(), "read");
    }
    EXPECT_TRUE(withBroken.err.contains("vennik-dump: " + broken.fileName() + ": "))
        << withBroken.err.toStdString();

    QTemporaryDir empty;
    const DumpResult none = RunDump({"--open", empty.path()});
    // A folder without reads has its own exit code, 9, apart from the 11 for a file that fails.
    EXPECT_EQ(none.exitCode, 9);
    EXPECT_EQ(none.err, "vennik-dump: the folder " + empty.path() + " holds no .vennik file\n");
}

// One record for the case: a first page listing every reader, then each
// card's record from a page of its own.
TEST_F(AllReadersRig, PdfRecordHasAFirstPageAndASectionPerCard) {
    InsertCase();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("case.pdf");
    // The PDF and the read files go to one folder. Opening that folder further down must take the
    // .vennik files alone and pass over case.pdf.
    const DumpResult result =
        RunDump({"--all-readers", "--pdf", pdf, "--lang", "en", "--save-dir", folder.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "");
    const QStringList pages = PdfText(pdf).split('\f');
    // The cover and at least one page per card read. Checked before pages[0] is taken; cover
    // refers into this list.
    ASSERT_GE(pages.size(), 4);
    const QString& cover = pages[0];
    // The cover names the case on each of its pages, as a card's record
    // names the card.
    EXPECT_TRUE(cover.startsWith("Audit record of the cards\n")) << cover.toStdString();
    EXPECT_TRUE(cover.contains("\nAudit record of the cards\nRead: 3 of 4."))
        << cover.toStdString();
    for (const char* line : {"Virtual PCD 00 00", "0A1B2C3D4E5F", "Virtual PCD 2 00 01",
                             "a card without the QOR application"}) {
        EXPECT_TRUE(cover.contains(line)) << line << "\n" << cover.toStdString();
    }
    EXPECT_FALSE(cover.contains("Audit record of the monthly overview"));
    // Archival as a card's record: PDF/A-1b, every card read named, fonts embedded.
    const QMultiMap<QString, QString> xmp = XmpValues(PdfXmp(pdf));
    EXPECT_EQ(xmp.value("pdfaid:part"), "1");
    EXPECT_EQ(xmp.value("pdfaid:conformance"), "B");
    EXPECT_EQ(xmp.value("dc:source"), "0A1B2C3D4E5F, 0A1B2C3E4F60, 112233445566");
    for (const PdfFont& font : PdfFonts(pdf)) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }
    QStringList sections;
    for (const QString& page : pages.mid(1)) {
        // A section's first page: its card's head, then the record's title.
        if (page.split('\n', Qt::SkipEmptyParts).value(1) ==
            "Audit record of the monthly overview") {
            sections << page;
        }
    }
    ASSERT_EQ(sections.size(), 3) << PdfText(pdf).toStdString();
    const QStringList serials{"0A1B2C3D4E5F", "0A1B2C3E4F60", "112233445566"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sections[i].contains("Serial number: " + serials[i] + "\n"))
            << sections[i].toStdString();
        EXPECT_TRUE(sections[i].contains("Reader: " + Readers()[i] + "\n"));
    }

    // The case's files make the same record, each naming its file.
    const QString filesPdf = folder.filePath("files.pdf");
    const DumpResult files = RunDump({"--open", folder.path(), "--pdf", filesPdf, "--lang", "en"});
    ASSERT_EQ(files.exitCode, 0) << files.err.toStdString();
    const QString text = PdfText(filesPdf);
    // The line breaks on both sides count the title only where it fills a line of its own, once
    // per section.
    EXPECT_EQ(text.count("\nAudit record of the monthly overview\n"), 3);
    EXPECT_EQ(text.count("Saved read: " + folder.path()), 3) << text.toStdString();
}

// A read file that cannot be written leaves that card not saved, with the
// system's reason, and nothing of it behind; the others are saved whole.
TEST_F(AllReadersRig, SaveDirThatTakesNoFileSavesWhatFits) {
    InsertCase();
    QTemporaryDir folder;
    // The folder is never made: the tool must not create it, but has to report each card with the
    // path it tried.
    const QString missing = folder.filePath("not-there");
    const DumpResult none = RunDump({"--all-readers", "--save-dir", missing, "--json"});
    EXPECT_EQ(none.exitCode, 8) << none.err.toStdString();
    const QJsonArray entries = ParseJsonArray(none);
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const QString reason = entries[i].toObject()["notSaved"].toString();
        EXPECT_TRUE(reason.startsWith("cannot write " + missing + "/")) << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(": No such file or directory")) << reason.toStdString();
    }

    const QByteArray disk = folder.filePath("disk").toLocal8Bit();
    ASSERT_TRUE(QDir().mkpath(folder.filePath("disk")));
    // Mounting needs rights the test may not have. In that case only the rest is skipped; the
    // checks on the missing folder have run already. The size is meant to be too small for all
    // three files.
    if (mount("tmpfs", disk.constData(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
    }
    const DumpResult full =
        RunDump({"--all-readers", "--save-dir", folder.filePath("disk"), "--json"});
    EXPECT_EQ(full.exitCode, 8) << full.err.toStdString();
    const QJsonArray tried = ParseJsonArray(full);
    ASSERT_EQ(tried.size(), 4);
    QStringList kept;
    int notSaved = 0;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject entry = tried[i].toObject();
        // Each card read has either "savedAs" or "notSaved". Which of them fit is left open; what
        // counts is that a file named as saved can be read back.
        if (entry.contains("savedAs")) {
            EXPECT_TRUE(ReadFileAt(entry["savedAs"].toString()).read);
            kept << QFileInfo(entry["savedAs"].toString()).fileName();
        } else {
            ++notSaved;
            EXPECT_TRUE(entry["notSaved"].toString().endsWith(": No space left on device"))
                << entry["notSaved"].toString().toStdString();
        }
    }
    EXPECT_GE(notSaved, 1);
    // Hidden files are listed too, so a half-written file left under a dot name would show. The
    // list comes in name order, which for these serial numbers is the reader order in which kept
    // was filled.
    EXPECT_EQ(QDir(folder.filePath("disk")).entryList(QDir::Files | QDir::Hidden), kept);
    // Must come before the temporary folder is removed at the end of the test, as a directory
    // cannot be deleted while something is mounted on it.
    umount2(disk.constData(), MNT_DETACH);
}

TEST_F(AllReadersRig, TwoCardsWithOneSerialNumberAreSavedOnce) {
    // The second reader gets the first one's profile, and with it the same serial number. Both
    // would claim one file name, so the later reader's card is refused.
    InsertCase({}, "demo.json");
    QTemporaryDir folder;
    const DumpResult result = RunDump({"--all-readers", "--save-dir", folder.path()});
    EXPECT_EQ(result.exitCode, 8) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("vennik-dump: Virtual PCD 00 01: not saved: the card in "
                                    "Virtual PCD 00 00 has the same serial number 0A1B2C3D4E5F\n"))
        << result.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList({"0A1B2C3D4E5F-*.vennik"}, QDir::Files).size(), 1);
    // Two files in all: one for the doubled serial number and one for the third reader's card.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(AllReadersRig, TraceKeepsEachCardsLinesBehindItsReader) {
    InsertCase();
    const DumpResult result = RunDump({"--all-readers", "--trace", "--months"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QMap<QString, QStringList> byReader;
    // Splits a line into reader and trace text: "Virtual PCD 2 00 01: [blue] Start-Card" gives
    // "Virtual PCD 2 00 01" and "[blue] Start-Card". The "2 " is optional, so one pattern fits
    // both vpcd entries.
    const QRegularExpression traced("^(Virtual PCD (?:2 )?00 0[01]): (\\[\\w+\\] .*)$");
    for (const QString& line : result.err.split('\n', Qt::SkipEmptyParts)) {
        if (line == "vennik-dump: Virtual PCD 2 00 00: the card lists no booked month") {
            continue;
        }
        const QRegularExpressionMatch match = traced.match(line);
        // Every other line must fit the pattern from start to end. Lines of two readers running
        // into each other would fail here.
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        byReader[match.captured(1)] << match.captured(2);
    }
    ASSERT_EQ(byReader.size(), 4);
    for (const QString& reader : Readers()) {
        SCOPED_TRACE(reader.toStdString());
        // Each reader's lines name that reader alone.
        for (const QString& other : Readers()) {
            if (other != reader) {
                // A reader's name is looked for at line ends: followed by a line break inside the
                // joined text, and by endsWith for the last line, which has none. No reader's name
                // is part of another's, so a match is a real mix-up.
                EXPECT_FALSE(byReader[reader].join('\n').contains(other + "\n"));
                EXPECT_FALSE(byReader[reader].join('\n').endsWith(other));
            }
        }
        // Counts whole lines equal to this text, for the foreign card too: each card is started
        // once and its trace appears once.
        EXPECT_EQ(byReader[reader].count("[blue] Start-Card"), 1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(byReader[Readers()[i]].contains("[maroon] QOR gefunden in " + Readers()[i]));
    }
    EXPECT_TRUE(byReader[FourthReader].contains("[maroon] keine QOR in Virtual PCD 2 00 01"));
}

// On the rig without readers (scripts/rig --no-readers).
TEST(NoReadersAllReaders, NoReaderIsExitTwo) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    const DumpResult result = RunDump({"--all-readers", "--json"});
    EXPECT_EQ(result.exitCode, 2);
    // Not even an empty JSON array is written, so a script has to go by the exit code.
    EXPECT_EQ(result.out, "");
    // After the warning of the PC/SC call that found none.
    EXPECT_TRUE(result.err.endsWith("\nvennik-dump: no card reader\n")) << result.err.toStdString();
}

} // namespace
