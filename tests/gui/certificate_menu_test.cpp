// SPDX-License-Identifier: GPL-3.0-or-later
// The "Zertifikat" menu on the main window: its commands through the real
// actions, the save dialog's filter and suffix, the desktop's "open" answered
// by a stand-in handler that records the file it got, and the error message
// of a file that cannot be written.

#include "ConnectorDouble.h"
#include "FullDisk.h"
#include "SaveDialogAnswer.h"
#include "app/certificate/CertificateDialogs.h"
#include "app/certificate/CertificateMenu.h"
#include "app/main-window/MainForm.h"
#include "card/CardAccess.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>

// Takes the place of the desktop's file handler. QDesktopServices calls the handler by the name of
// its slot, hence Q_OBJECT, the slot section and the .moc include at the end. Entry n of contents
// belongs to entry n of urls.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
    std::vector<QByteArray> contents;

public slots:
    // The file is read at the moment of the call, so contents holds what a viewer would have found
    // then, even if the file is replaced or removed later. A file that cannot be opened is
    // recorded as "missing".
    void open(const QUrl& url) {
        urls.push_back(url);
        QFile file(url.toLocalFile());
        contents.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : "missing");
    }
};

namespace {

// 4 fixed bytes and 800 computed ones, 804 in all. The cast wraps at 256, so the bytes include
// zeros (i = 256 gives 768, which wraps to 0) and values above 0x7F. A writer that stopped at a
// zero or converted text would change them.
std::string Certificate() {
    std::string bytes = {'\x30', '\x82', '\x03', '\x20'};
    for (int i = 4; i < 804; ++i) {
        bytes.push_back(static_cast<char>(i * 3));
    }
    return bytes;
}

// "missing" tells a file that cannot be opened from one that is empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

struct FilterCase {
    std::string filter;
    QStringList qtFilters;
};

TEST(CertificateDialogs, FiltersOfEachLanguage) {
    // The input alternates names and patterns, separated by "|". The pattern is added in brackets
    // to a name that lacks it, so "Text|*.txt" becomes "Text (*.txt)", while a name that already
    // ends in "(*.crt)" stays as it is.
    const FilterCase cases[] = {
        {CertFilterGerman, {"Zertifikatsdatei (*.crt)"}},
        {"Fichier Certificat(*.crt)|*.crt", {"Fichier Certificat(*.crt)"}},
        {"Certificate file (*.crt)|*.crt", {"Certificate file (*.crt)"}},
        {"Text|*.txt|Alle|*.*", {"Text (*.txt)", "Alle (*.*)"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtNameFilters(c.filter), c.qtFilters);
    }
}

TEST(CertificateDialogs, SaveDialogSettings) {
    QFileDialog dialog;
    ConfigureCertSaveDialog(dialog, CertFilterGerman);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), "crt");
    // With this option off, Qt asks before it replaces an existing file.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Zertifikatsdatei (*.crt)"});
}

TEST(CertificateDialogs, SaveDialogBuiltOnFirstUseWithTheLastFilter) {
    // An empty filter means that SetFilter is not called, and the German one must apply. The last
    // row sets the filter after the dialog was built, so it has to reach the existing dialog and
    // not just the next one.
    const struct {
        bool builtBeforeFilter;
        std::string filter;
        QStringList qtFilters;
    } cases[] = {
        {false, "", {"Zertifikatsdatei (*.crt)"}},
        {false, "Certificate file (*.crt)|*.crt", {"Certificate file (*.crt)"}},
        {true, "Fichier certificat|*.crt", {"Fichier certificat (*.crt)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QWidget window;
        FileCertSaveDialog dialog(&window);
        // Constructing the wrapper must not build the costly part yet: the window has no
        // QFileDialog child before Dialog() is called.
        EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
        if (c.builtBeforeFilter) {
            dialog.Dialog();
        }
        if (!c.filter.empty()) {
            dialog.SetFilter(c.filter);
        }
        EXPECT_EQ(dialog.Dialog().nameFilters(), c.qtFilters);
        // The dialog is a child of the window, and repeated calls give the same object.
        EXPECT_EQ(window.findChild<QFileDialog*>(), &dialog.Dialog());
    }
}

TEST(CertificateDialogs, TypedNameGetsTheSuffixOnce) {
    QTemporaryDir folder;
    // The default suffix is added to a name that has none. "y.crt" is not doubled, and "z.der"
    // keeps the suffix that was typed.
    const struct {
        QString typed;
        QString saved;
    } cases[] = {{"x", "x.crt"}, {"y.crt", "y.crt"}, {"z.der", "z.der"}};
    FileCertSaveDialog dialog(nullptr);
    // TypeIntoSaveDialog looks for the line edit "fileNameEdit", which exists in Qt's own dialog
    // and not in the desktop's native one.
    dialog.Dialog().setOption(QFileDialog::DontUseNativeDialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Has to be queued first, since Execute does not return until the dialog is closed.
        TypeIntoSaveDialog(folder.path(), c.typed);
        const std::optional<QString> chosen = dialog.Execute("0A1B2C3D4E5F.crt");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QDir::cleanPath(*chosen), QDir(folder.path()).filePath(c.saved));
    }
}

// What the save dialog shows when it opens; the dialog is then cancelled.
struct DialogSeen {
    // Stays in place when no file dialog opens, so that a comparison with the proposed name fails.
    QString name = QStringLiteral("no dialog");
    QString folder;
    QStringList filters;
};

// Must be called before the dialog is opened. seen is held by reference until the timer has run,
// so it has to outlive the call that opens the dialog. Anything else that is modal is closed, so
// the caller does not hang.
void ReadAndCancelSaveDialog(DialogSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (open == nullptr) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        if (auto* typed = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            seen.name = typed->text();
        }
        seen.folder = open->directory().absolutePath();
        seen.filters = open->nameFilters();
        open->close();
    });
}

TEST(CertificateDialogs, OpensWithTheProposedFileName) {
    FileCertSaveDialog dialog(nullptr);
    dialog.Dialog().setOption(QFileDialog::DontUseNativeDialog);
    DialogSeen seen;
    ReadAndCancelSaveDialog(seen);
    EXPECT_FALSE(dialog.Execute("0A1B2C3D4E5F.crt").has_value());
    EXPECT_EQ(seen.name, QStringLiteral("0A1B2C3D4E5F.crt"));
    EXPECT_EQ(seen.filters, QStringList{"Zertifikatsdatei (*.crt)"});
}

TEST(CertificateDialogs, CancelledDialogGivesNothing) {
    FileCertSaveDialog dialog(nullptr);
    dialog.Dialog().setOption(QFileDialog::DontUseNativeDialog);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialog.Execute("0A1B2C3D4E5F.crt").has_value());
}

// The menu under test, wired to a real main window's actions. The order of the members matters:
// base64 is computed from bytes, main is built on access, and menu needs the actions of main.
// Being last, menu is also destroyed first.
class CertificateMenuTest : public testing::Test {
protected:
    CertificateMenuTest() {
        // The handler is registered for the whole process and not for this fixture. The destructor
        // has to remove it, or later tests would call a recorder that no longer exists.
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        // Calling Dialog() builds the save dialog ahead of its first use, so that the option is in
        // force when a command opens it.
        menu.SaveDialog().Dialog().setOption(QFileDialog::DontUseNativeDialog);
    }
    ~CertificateMenuTest() override { QDesktopServices::unsetUrlHandler("file"); }

    QTemporaryDir folder;
    UrlRecorder recorder;
    std::string bytes = Certificate();
    std::string base64 = Base64Encode(bytes);
    std::vector<std::string> messages;
    CardAccess access{std::make_unique<ConnectorDouble>()};
    TMainForm main{access, {}};
    std::string serialNumber = "0A1B2C3D4E5F";
    // The functions read the fixture's members when a command runs, so a test can change
    // serialNumber between two commands. Errors land in messages instead of opening a box that
    // would block the test.
    CertificateMenu menu{
        &main,
        main.Anzeigen1(),
        main.binr1(),
        main.base641(),
        {[this] { return bytes; }, [this] { return base64; }, [this] { return serialNumber; }},
        [this](const std::string& message) { messages.push_back(message); }};
};

TEST_F(CertificateMenuTest, AnzeigenOpensTempCrtWithTheDesktopHandler) {
    main.Anzeigen1()->trigger();

    // Stops the test here if nothing was opened, since the next lines read entry 0.
    ASSERT_EQ(recorder.urls.size(), 1u);
    const QString path = recorder.urls[0].toLocalFile();
    EXPECT_TRUE(path.endsWith("/Temp.crt"));
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QFileInfo(menu.Commands().ShowFolder()).absoluteFilePath());
    EXPECT_EQ(recorder.contents[0], QByteArray::fromStdString(bytes));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CertificateMenuTest, SaveCommandsWriteRawAndBase64) {
    const struct {
        QAction* action;
        QString typed;
        std::string content;
    } cases[] = {{main.binr1(), "raw", bytes}, {main.base641(), "text", base64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TypeIntoSaveDialog(folder.path(), c.typed);
        c.action->trigger();
        EXPECT_EQ(ReadAll(folder.filePath(c.typed + ".crt")), QByteArray::fromStdString(c.content));
    }
    // Base64 turns 3 bytes into 4 characters: 804 / 3 = 268 groups, 268 × 4 = 1072 characters,
    // with no padding and no line breaks.
    EXPECT_EQ(ReadAll(folder.filePath("text.crt")).size(), 1072);
    EXPECT_FALSE(ReadAll(folder.filePath("text.crt")).contains('\n'));
    EXPECT_TRUE(recorder.urls.empty());
    EXPECT_TRUE(messages.empty());
}

// Each command proposes its own name, whatever the other saved last, and
// after a save in the folder that save went to.
TEST_F(CertificateMenuTest, SaveCommandsProposeTheirNameInTheFolderLastUsed) {
    // The rows run in order on one menu and build on each other. The third asks for the Base64
    // name again after "raw" was saved, so a name remembered from the last save would show. An
    // empty serial number, and one with path characters such as "../0A1B", give way to
    // "certificate".
    const struct {
        const char* serialNumber;
        QAction* action;
        QString proposed;
        QString typed; // saved under this name after the look, when not empty
    } cases[] = {
        {"0A1B2C3D4E5F", main.base641(), "0A1B2C3D4E5F-base64.crt", "text"},
        {"0A1B2C3D4E5F", main.binr1(), "0A1B2C3D4E5F.crt", "raw"},
        {"0A1B2C3D4E5F", main.base641(), "0A1B2C3D4E5F-base64.crt", ""},
        {"", main.binr1(), "certificate.crt", ""},
        {"../0A1B", main.base641(), "certificate-base64.crt", ""},
    };
    bool saved = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed.toStdString());
        serialNumber = c.serialNumber;
        DialogSeen seen;
        ReadAndCancelSaveDialog(seen);
        c.action->trigger();
        EXPECT_EQ(seen.name, c.proposed);
        // Before the first save no folder has been chosen, so there is nothing to compare yet.
        if (saved) {
            EXPECT_EQ(seen.folder, QDir(folder.path()).absolutePath());
        }
        // The command runs a second time here: the first dialog was cancelled after the look, this
        // one saves and thereby sets the folder the following rows expect.
        if (!c.typed.isEmpty()) {
            TypeIntoSaveDialog(folder.path(), c.typed);
            c.action->trigger();
            EXPECT_TRUE(QFile::exists(folder.filePath(c.typed + ".crt")));
            saved = true;
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Enter on the pattern in the name field confirms "*.crt": a message, no file.
TEST_F(CertificateMenuTest, TypedWildcardIsRefusedWithAMessage) {
    const struct {
        QAction* action;
        QString typed;
    } cases[] = {{main.binr1(), "*.crt"}, {main.base641(), "*.crt"}, {main.binr1(), "a?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Emptied for each row, so the single message checked below comes from this row's command.
        messages.clear();
        TypeIntoSaveDialog(folder.path(), c.typed);
        c.action->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Suchmuster"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(QDir::toNativeSeparators(folder.path()).toStdString()),
                  std::string::npos)
            << messages[0];
    }
    // The folder is new for each test, so a file left by any of the three rows would be found
    // here.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(CertificateMenuTest, UnwritableFileShowsAMessageNamingIt) {
    // A first, successful run tells where the file is written.
    main.Anzeigen1()->trigger();
    ASSERT_EQ(recorder.urls.size(), 1u);
    const QString path = recorder.urls[0].toLocalFile();
    // A directory takes the file's name. It cannot be opened for writing even with full rights,
    // where a write-protected file could be.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(menu.Commands().ShowFolder()).mkdir("Temp.crt"));

    main.Anzeigen1()->trigger();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_EQ(recorder.urls.size(), 1u) << "no viewer for a file that was not written";
}

// On a full disk each save keeps the old file byte for byte and its message
// names the file and the system's reason.
TEST_F(CertificateMenuTest, FullDiskKeepsTheOldFilesAndSaysWhy) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const std::string old(3000, 'o');
    ASSERT_TRUE(disk.Put("raw.crt", old));
    ASSERT_TRUE(disk.Put("text.crt", old));
    ASSERT_TRUE(disk.Fill());
    const struct {
        QAction* action;
        QString typed;
    } cases[] = {{main.binr1(), "raw.crt"}, {main.base641(), "text.crt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        TypeIntoSaveDialog(disk.FilePath(QString()), c.typed, [] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question->button(QMessageBox::Yes)->click();
            }
        });
        c.action->trigger();
        EXPECT_TRUE(FileBytes(disk.FilePath(c.typed)) == old);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(QDir::toNativeSeparators(disk.FilePath(c.typed)).toStdString()),
                  std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find(qt_error_string(ENOSPC).toStdString()), std::string::npos)
            << messages[0];
    }
}

} // namespace

#include "certificate_menu_test.moc"
