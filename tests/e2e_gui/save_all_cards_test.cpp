// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei → Alle Karten speichern…" on the rig with four readers
// (scripts/rig --four-readers): the card shown saved through its own
// session, every other QOR card through a session of its own, a read file
// each in the folder chosen, a line per reader with its result, and every
// batch command in the card monitor behind its reader's name.

#include "FileDialogAnswer.h"
#include "RigControl.h"
#include "ViewerRig.h"

#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/SaveAllCardsWindow.h"
#include "data/keep/ReadFileFormat.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr const char* ThirdReader = "Virtual PCD 2 00 00";
constexpr const char* FourthReader = "Virtual PCD 2 00 01";

int Selects(const SimCard& card) {
    return static_cast<int>(card.Log().count("00 A4 04 00 08 D2 76 00 01 48 51 4F 52\n"));
}

class AllReadersViewer : public ViewerRig {
protected:
    void SetUp() override {
        ViewerRig::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(BlockUntilCardState(ThirdReader, false));
        ASSERT_TRUE(BlockUntilCardState(FourthReader, false));
    }

    // Chooses folder in the next folder dialog, then saves every card.
    void SaveAllInto(const QString& folder) {
        const QFileInfo chosen(folder);
        AnswerFileDialog(chosen.absolutePath(), chosen.fileName());
        Main().AlleKartenSpeichern1()->trigger();
    }
};

TEST_F(AllReadersViewer, SavesEveryCardTheShownOneThroughItsOwnSession) {
    SimCard shown("demo.json", SimCard::FirstReaderPort);
    SimCard second("large-cert.json", SimCard::SecondReaderPort);
    SimCard third("no-months.json", SimCard::ThirdReaderPort);
    SimCard foreign("foreign.json", SimCard::FourthReaderPort);
    for (const char* reader : {FirstReader, SecondReader, ThirdReader, FourthReader}) {
        ASSERT_TRUE(BlockUntilCardState(reader, true)) << reader;
    }
    Start({"-M"});
    ASSERT_TRUE(WaitForReadCard()) << shown.Output().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_EQ(Main().Session().Card().Connector().SelectedReader(), FirstReader);
    const int shownSelects = Selects(shown);
    ASSERT_GE(shownSelects, 1);

    QTemporaryDir folder;
    SaveAllInto(folder.path());
    const QDir saved(folder.path());
    const QStringList files = saved.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(
        files,
        (QStringList{"0A1B2C3D4E5F-" + QDate::currentDate().toString("yyyy-MM-dd") + ".vennik",
                     "0A1B2C3E4F60-" + QDate::currentDate().toString("yyyy-MM-dd") + ".vennik",
                     "112233445566-" + QDate::currentDate().toString("yyyy-MM-dd") + ".vennik"}))
        << Main().SaveAllCards()->Lines().join('\n').toStdString();
    const QStringList readers{FirstReader, SecondReader, ThirdReader};
    const QStringList lines = Main().SaveAllCards()->Lines();
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const QString path = saved.filePath(files[i]);
        const OpenedReadFile opened = ReadFileAt(path);
        ASSERT_TRUE(opened.read) << path.toStdString();
        EXPECT_EQ(QString::fromStdString(opened.read->reader), readers[i]);
        EXPECT_EQ(lines[i], readers[i] + ": gespeichert als " + QDir::toNativeSeparators(path));
    }
    EXPECT_EQ(lines[3], QStringLiteral("Virtual PCD 2 00 01: keine QOR-Karte"));
    // No second session came to the card shown.
    EXPECT_EQ(Selects(shown), shownSelects) << shown.Log().toStdString();

    // The batch's commands in the monitor, behind their readers.
    const QString log = QString::fromStdString(windows->MonForm().LogFileText());
    for (const QString& reader : {readers[1], readers[2], QString(FourthReader)}) {
        EXPECT_TRUE(log.contains("[blue] " + reader + ": Start-Card\n")) << log.toStdString();
        EXPECT_TRUE(
            log.contains("] " + reader + ": Card,APDU;00 A4 04 00 08 D2 76 00 01 48 51 4F 52\n"))
            << reader.toStdString();
    }
    EXPECT_FALSE(log.contains(QString(FirstReader) + ": Start-Card"));

    // Once more: every file is there, and none is replaced.
    QByteArray before;
    {
        QFile first(saved.filePath(files[1]));
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        before = first.readAll();
    }
    SaveAllInto(folder.path());
    const QStringList again = Main().SaveAllCards()->Lines();
    ASSERT_EQ(again.size(), 4);
    EXPECT_EQ(again[1], QString(SecondReader) + ": nicht gespeichert: " +
                            QDir::toNativeSeparators(saved.filePath(files[1])) + " gibt es schon");
    QFile first(saved.filePath(files[1]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), before);
}

// The folder dialog cancelled: nothing is read, nothing written.
TEST_F(AllReadersViewer, CancelledFolderSavesNothing) {
    SimCard shown("demo.json", SimCard::FirstReaderPort);
    SimCard second("large-cert.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true));
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true));
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << shown.Output().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    const int secondSelects = Selects(second);
    AnswerFileDialog(QString(), QString());
    Main().AlleKartenSpeichern1()->trigger();
    EXPECT_EQ(Main().SaveAllCards(), nullptr);
    EXPECT_EQ(Selects(second), secondSelects);
    EXPECT_TRUE(Main().AlleKartenSpeichern1()->isEnabled());
}

} // namespace
