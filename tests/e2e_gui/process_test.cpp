// SPDX-License-Identifier: GPL-3.0-or-later
// The vennik program itself on the rig, offscreen: started with the demo
// card in the second reader, it runs the whole read sequence, month report
// included, and stays up.

#include "RigControl.h"
#include "SampledColours.h"
#include "SimCard.h"
#include "Waits.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The card's command log as bare upper-case hex, one command a line.
QStringList Commands(const SimCard& card) {
    QStringList commands;
    for (QString line : card.Log().split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#')) {
            commands.append(line.remove(QRegularExpression("\\s")).toUpper());
        }
    }
    return commands;
}

// The vennik program on Qt's offscreen platform, with extra environment.
void StartViewer(QProcess& viewer, const QStringList& arguments,
                 const QList<std::pair<QString, QString>>& extraEnvironment = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : extraEnvironment) {
        environment.insert(name, value);
    }
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    viewer.start(QStringLiteral(VENNIK_VIEWER), arguments);
}

// The main window as the viewer saves it after reading the card, with the
// locale saying German; a null image (and a test failure) if it saved none.
QImage WindowAfterRead(const QStringList& arguments) {
    QTemporaryDir dir;
    const QString file = dir.filePath("main.png");
    QProcess viewer;
    StartViewer(viewer, arguments,
                {{"VENNIK_SCREENSHOT", file}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
    const bool ended = viewer.waitForFinished(40000);
    const QString output = QString::fromLocal8Bit(viewer.readAll());
    EXPECT_TRUE(ended && viewer.exitCode() == 0) << arguments.join(' ').toStdString() << "\n"
                                                 << output.toStdString();
    return QImage(file);
}

class ViewerProcess : public testing::TestWithParam<const char*> {};
} // namespace

TEST_P(ViewerProcess, ReadsTheDemoCardAtStart) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", false));
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", true)) << card.Output().toStdString();

    QProcess viewer;
    StartViewer(viewer, {QString::fromLatin1(GetParam())});
    ASSERT_TRUE(viewer.waitForStarted());

    // The read ends with the report over the whole range of booked months.
    const QRegularExpression summary("^8042030014CD04[0-9]{8}CE02[0-9]{4}D003202410D10320250200$");
    const bool read = WaitUntil(
        [&] {
            return viewer.state() == QProcess::Running && !Commands(card).filter(summary).isEmpty();
        },
        std::chrono::seconds(20));
    const QStringList commands = Commands(card);
    EXPECT_TRUE(read) << commands.join('\n').toStdString() << "\n"
                      << viewer.readAll().toStdString();
    for (const char* command :
         {"00A4040008D276000148514F52", "00CA01F100", "00CA01F200", "00CA01F300", "00CA01F400"}) {
        EXPECT_TRUE(commands.contains(QString::fromLatin1(command))) << command;
    }
    ProcessEventsFor(std::chrono::milliseconds(300));
    EXPECT_EQ(viewer.state(), QProcess::Running) << viewer.readAll().toStdString();

    viewer.terminate();
    if (!viewer.waitForFinished(5000)) {
        viewer.kill();
        viewer.waitForFinished(5000);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerProcess, testing::Values("fr", "en"));

// Without a screen the viewer can leave a picture of what it read and end.
TEST(ViewerScreenshot, SavesTheMainWindowAfterTheReadAndEnds) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", false));
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", true)) << card.Output().toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath("main.png");
    QProcess viewer;
    StartViewer(viewer, {"en"}, {{"VENNIK_SCREENSHOT", file}});
    ASSERT_TRUE(viewer.waitForFinished(40000)) << viewer.readAll().toStdString();
    const QString output = QString::fromLocal8Bit(viewer.readAll());
    EXPECT_EQ(viewer.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(file)) << output.toStdString();

    // The whole window: the client area under the menu bar, drawn, not blank.
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 652);
    EXPECT_GT(picture.height(), 310);
    EXPECT_GT(SampledColours(picture), 100);
    // The read had the card's whole range of months reported.
    EXPECT_FALSE(Commands(card).filter(QRegularExpression("^8042030014CD04")).isEmpty());
}

// Started as root by the rig, the viewer has a runtime folder of its own and
// says nothing about it.
TEST(ViewerScreenshot, NothingSaidAboutTheRuntimeFolder) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat folder {};
    ASSERT_EQ(stat(runtime.constData(), &folder), 0) << runtime.toStdString();
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_uid, getuid());
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", false));
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", true)) << card.Output().toStdString();
    QTemporaryDir dir;
    QProcess viewer;
    StartViewer(viewer, {"en"}, {{"VENNIK_SCREENSHOT", dir.filePath("main.png")}});
    ASSERT_TRUE(viewer.waitForFinished(40000)) << viewer.readAll().toStdString();
    // With the card in the reader the run ends at once; what it said at
    // start counts, however long the read took.
    const QString output = QString::fromLocal8Bit(viewer.readAll());
    EXPECT_FALSE(output.contains("XDG_RUNTIME_DIR")) << output.toStdString();
    EXPECT_FALSE(output.contains("QStandardPaths")) << output.toStdString();
}

// The rules of the command line see it as the user typed it, also the part
// Qt takes for itself: "-style fr" asks for French as "fr" does.
TEST(ViewerArguments, LanguageRuleSeesTheOptionsQtTakesForItself) {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", false));
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState("Virtual PCD 00 01", true)) << card.Output().toStdString();

    const QImage german = WindowAfterRead({});
    const QImage french = WindowAfterRead({"fr"});
    const QImage styled = WindowAfterRead({"-style", "fr"});
    ASSERT_FALSE(german.isNull());
    ASSERT_FALSE(french.isNull());
    ASSERT_FALSE(styled.isNull());
    // The pictures tell the two languages apart.
    EXPECT_NE(french, german);
    EXPECT_EQ(styled, french) << "-style fr read in " << (styled == german ? "German" : "neither");
}
