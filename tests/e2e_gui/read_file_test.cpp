// SPDX-License-Identifier: GPL-3.0-or-later
// Read files on the rig: the demo card read and saved in the viewer, then
// the file opened with the card pulled, or with no PC/SC service at all,
// shows the same tree and panels, every month's report among them; over a
// file shown, a card put in is read in its place, a card pulled changes
// nothing on the screen, and F5 reads the card in the reader.

#include "FileDialogAnswer.h"
#include "RigControl.h"
#include "ViewerRig.h"

#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/look/ElidedLabel.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReplayedRead.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

class ReadFileViewer : public ViewerRig {
protected:
    // Every node's text and the panel's with it selected, in tree order.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        QTreeWidget& tree = *Main().QOR_Elements();
        tree.expandAll();
        for (int index = 0; index < NodeCount(tree); ++index) {
            const QString panel = Select(index);
            texts.push_back((NodeAt(tree, index)->text(0) + '\n' + panel).toStdString());
        }
        return texts;
    }

    // Reads the demo card in the second reader and saves it through the
    // menu as folder/demo.vennik; what the card's view showed.
    std::vector<std::string> SaveDemoCard(SimCard& card, const QDir& folder) {
        Start({});
        if (!WaitForReadCard()) {
            ADD_FAILURE() << card.Output().toStdString();
            return {};
        }
        AnswerFileDialog(folder.absolutePath(), QStringLiteral("demo.vennik"));
        Main().LesungSpeichern1()->trigger();
        return ShownTexts();
    }

    bool FileShown() const { return Main().ShownFile() != nullptr; }
};

TEST_F(ReadFileViewer, SavedThenOpenedWithTheCardPulledShowsTheSameTreeAndPanels) {
    QTemporaryDir folder;
    auto card = std::make_unique<SimCard>("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card->Output().toStdString();
    const std::vector<std::string> fromCard = SaveDemoCard(*card, QDir(folder.path()));
    ASSERT_FALSE(fromCard.empty());
    const QString path = folder.filePath(QStringLiteral("demo.vennik"));
    ASSERT_TRUE(ReadFileAt(path).read);

    card->Remove();
    ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }));
    ASSERT_TRUE(WaitUntilSettled());
    ASSERT_TRUE(Main().OpenReadFile(path));
    EXPECT_FALSE(windows->CardRemErr().isVisible()) << "no notice over a file";
    EXPECT_EQ(ShownTexts(), fromCard);
    EXPECT_EQ(Main().windowTitle(), QString::fromUtf8("Vennik — demo.vennik"));
    EXPECT_TRUE(VisibleTexts().contains(QStringLiteral("Gespeicherte Lesung vom")));
    Main().QOR_Elements()->setCurrentItem(NodeAt(*Main().QOR_Elements(), 0));
    Screenshot(Main(), "main-window-read-file.png");
}

TEST_F(ReadFileViewer, OpenedOnTheCommandLineWithNoServiceShowsTheSameTreeAndPanels) {
    QTemporaryDir folder;
    std::vector<std::string> fromCard;
    {
        SimCard card("demo.json", SimCard::SecondReaderPort);
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
        fromCard = SaveDemoCard(card, QDir(folder.path()));
        ASSERT_FALSE(fromCard.empty());
        windows.reset();
    }
    ASSERT_TRUE(StopPcscd());
    Start({"-M"}, folder.filePath(QStringLiteral("demo.vennik")));
    const bool shown = WaitUntil([&] { return FileShown() && !Main().Timer1()->isActive(); });
    std::vector<std::string> fromFile;
    if (shown) {
        fromFile = ShownTexts();
    }
    const bool komErr =
        windows->Dialogs().komErr.IfMade() != nullptr && windows->KomErr().isVisible();
    const std::string log = windows->MonForm().LogFileText();
    windows.reset();
    ASSERT_TRUE(StartPcscd());
    ASSERT_TRUE(shown);
    EXPECT_EQ(fromFile, fromCard);
    EXPECT_FALSE(komErr) << "no communication error over a file";
    EXPECT_NE(log.find("80 42"), std::string::npos) << "the monitor shows the replayed exchange";
}

// The vennik program itself named a file whose path holds "en" and
// characters outside Windows-1252: with no card in any reader it shows the
// file (its screenshot run ends with 0, where it would wait for a card and
// end with 1).
TEST_F(ReadFileViewer, TheProgramShowsAFileNamedOnItsCommandLine) {
    QTemporaryDir base;
    const QString folder = base.filePath(QString::fromUtf8("Lesungen/Ключ 東京"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        SimCard card("demo.json", SimCard::SecondReaderPort);
        ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
        ASSERT_FALSE(SaveDemoCard(card, QDir(folder)).empty());
        windows.reset();
    }
    ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    const QString picture = base.filePath(QStringLiteral("main.png"));
    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VENNIK_SCREENSHOT"), picture);
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    viewer.start(QStringLiteral(VENNIK_VIEWER),
                 {QStringLiteral("-M"), QDir(folder).filePath(QStringLiteral("demo.vennik"))});
    const bool ended = viewer.waitForFinished(40000);
    const std::string output = QString::fromLocal8Bit(viewer.readAll()).toStdString();
    ASSERT_TRUE(ended) << output;
    EXPECT_EQ(viewer.exitCode(), 0) << output;
    EXPECT_FALSE(QImage(picture).isNull());
}

// Over a file: the card pulled changes nothing on the screen, a card put in
// is read in its place, and F5 goes back to the card in the reader.
TEST_F(ReadFileViewer, TheCardComesBackOverAFile) {
    QTemporaryDir folder;
    auto card = std::make_unique<SimCard>("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card->Output().toStdString();
    const std::vector<std::string> fromCard = SaveDemoCard(*card, QDir(folder.path()));
    ASSERT_FALSE(fromCard.empty());
    const QString path = folder.filePath(QStringLiteral("demo.vennik"));

    ASSERT_TRUE(Main().OpenReadFile(path));
    const std::vector<std::string> fileTexts = ShownTexts();
    card->Remove();
    ASSERT_TRUE(WaitUntil([&] {
        return windows->MonForm().LogFileText().find("Karte gezogen") != std::string::npos;
    }));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_TRUE(FileShown());
    EXPECT_FALSE(windows->CardRemErr().isVisible());
    EXPECT_EQ(ShownTexts(), fileTexts);

    // Another card put in is read in the file's place.
    card = std::make_unique<SimCard>("large-cert.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(WaitUntil([&] { return VisibleTexts().contains("Kiosk am Dom"); },
                          std::chrono::seconds(30)))
        << card->Output().toStdString();
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_FALSE(FileShown());
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Vennik"));
    EXPECT_TRUE(Main().TaxIdLabel()->isVisible());
    EXPECT_FALSE(Main().SavedReadLabel()->isVisible());

    // F5 on a file's view reads the card in the reader.
    ASSERT_TRUE(Main().OpenReadFile(path));
    ASSERT_FALSE(VisibleTexts().contains("Kiosk am Dom"));
    Main().NeuEinlesen1()->trigger();
    ASSERT_TRUE(WaitUntil([&] { return VisibleTexts().contains("Kiosk am Dom"); },
                          std::chrono::seconds(30)));
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_FALSE(FileShown());
}

} // namespace
