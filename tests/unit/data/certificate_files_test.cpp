// SPDX-License-Identifier: GPL-3.0-or-later
// The "Zertifikat" menu's commands with a save dialog answered in advance and
// a stand-in for the desktop's "open" that records the file it got.

#include "data/certificate/CertificateCommands.h"
#include "data/certificate/CertificateFiles.h"
#include "data/store/FileWriting.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// Exercises the certificate menu's commands without a window or a viewer. One double answers the
// save dialog with a preset path and notes the proposed names; the other notes the path handed to
// the desktop and reads that file at once. The fixture wires both into a CertificateCommands
// object. A test sets the answers, runs a command and compares the files on disk with what the
// doubles recorded. Failed writes must surface as a FileWriteError that names the file.
class AnsweringDialog : public CertSaveDialog {
public:
    // Empty stands for a cancelled dialog, which is also the state a test starts with.
    std::optional<QString> answer;
    int runs = 0;
    std::vector<QString> proposed;
    std::optional<QString> Execute(const QString& proposedName) override {
        ++runs;
        proposed.push_back(proposedName);
        return answer;
    }
};

// Reads the file inside Open, so a test can tell that the content was complete before the viewer
// got the path, not just after the command returned.
class RecordingDesktop : public DesktopOpen {
public:
    std::vector<QString> opened;
    std::vector<std::string> contentWhenOpened;
    bool answer = true;
    bool Open(const QString& path) override {
        opened.push_back(path);
        QFile file(path);
        contentWhenOpened.push_back(file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                                                   : std::string("missing"));
        return answer;
    }
};

// A file that cannot be opened gives "missing" rather than an empty string, so it cannot pass for
// an empty file in a comparison.
std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("missing");
}

// 804 bytes: header 30 82 03 20 and counting bytes, zeros and line ends included.
std::string Certificate() {
    // In DER, 82 says that two length bytes follow; 03 20 is 800, and with these four header bytes
    // that makes 804.
    std::string bytes = {'\x30', '\x82', '\x03', '\x20'};
    for (int i = 4; i < 804; ++i) {
        // The cast keeps the low eight bits, so the values start over at i = 256. That brings in
        // 00, 0A and 0D, which a text-mode write or a C string would damage.
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

class CertificateFilesTest : public testing::Test {
protected:
    QTemporaryDir work;
    AnsweringDialog dialog;
    RecordingDesktop desktop;
    // Held by pointer so that a test can end the commands early and look at what is left. It is
    // declared after both doubles and therefore destroyed before them.
    std::unique_ptr<CertificateCommands> commands =
        std::make_unique<CertificateCommands>(dialog, desktop);

    // Both save commands, the dialog answering path: each raises the file
    // error, whose message names the file and holds part.
    void ExpectBothSavesRefused(const QString& path, const char* part) {
        dialog.answer = path;
        for (bool base64 : {false, true}) {
            SCOPED_TRACE(base64 ? "base64" : "binary");
            try {
                base64 ? commands->base641Click("MIIB", "0A1B2C3D4E5F")
                       : commands->binr1Click(Certificate(), "0A1B2C3D4E5F");
                // A non-fatal failure, so the other form of save is still tried.
                ADD_FAILURE() << "no error raised";
            } catch (const FileWriteError& error) {
                // The error carries Windows-1252 text while the path below is UTF-8; without the
                // conversion a path with an umlaut would not be found.
                const std::string message = Utf8FromCp1252(error.what());
                EXPECT_NE(message.find(QDir::toNativeSeparators(path).toStdString()),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find(part), std::string::npos) << message;
            }
        }
    }
};

TEST_F(CertificateFilesTest, ShowWritesTempCrtIntoAFolderOfItsOwn) {
    const std::string certificate = Certificate();
    const QString before = QDir::currentPath();

    EXPECT_TRUE(commands->Anzeigen1Click(certificate));

    ASSERT_EQ(desktop.opened.size(), 1u);
    const QFileInfo shown(desktop.opened[0]);
    EXPECT_EQ(shown.fileName(), "Temp.crt");
    // Both sides are made absolute, so that only the place counts and not the way it is written.
    EXPECT_EQ(shown.absolutePath(), QFileInfo(commands->ShowFolder()).absoluteFilePath());
    EXPECT_NE(shown.absolutePath(), QFileInfo(before).absoluteFilePath());
    EXPECT_EQ(desktop.contentWhenOpened[0], certificate);
    EXPECT_EQ(ReadAll(desktop.opened[0]), certificate) << "still there after the command";
}

// A desktop without a viewer for the file: the command says so, and the file
// was still written first.
TEST_F(CertificateFilesTest, ShowTellsWhenTheDesktopDidNotTakeTheFile) {
    desktop.answer = false;
    const std::string certificate = Certificate();
    EXPECT_FALSE(commands->Anzeigen1Click(certificate));
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.contentWhenOpened[0], certificate);
}

TEST_F(CertificateFilesTest, ShowAgainReplacesTheFileInTheSameFolder) {
    commands->Anzeigen1Click(Certificate());
    // Five bytes after 804: a write that did not cut the old file would leave its tail behind.
    commands->Anzeigen1Click("short");

    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], desktop.opened[1]);
    EXPECT_EQ(ReadAll(desktop.opened[1]), "short");
}

TEST_F(CertificateFilesTest, TempCrtGoesWhenTheProgramEnds) {
    commands->Anzeigen1Click(Certificate());
    // Copied first, because the commands object that knows the folder is gone after the reset.
    const QString folder = commands->ShowFolder();
    ASSERT_TRUE(QFile::exists(desktop.opened[0]));

    // Destroying the commands stands for the end of the program; the file and its folder must go
    // with it.
    commands.reset();

    EXPECT_FALSE(QFile::exists(desktop.opened[0]));
    EXPECT_FALSE(QDir(folder).exists());
}

// The size is written out beside the content, so a wrong Base64Encode result is noticed even
// though the same result serves as the expected content.
struct SaveCase {
    const char* name;
    bool base64;
    std::string content;
    std::size_t size;
};

TEST_F(CertificateFilesTest, SaveWritesExactlyTheContent) {
    const std::string certificate = Certificate();
    // Base64 turns each 3 bytes into 4 characters: 804 / 3 = 268 groups, 268 * 4 = 1072, with no
    // padding.
    const SaveCase cases[] = {
        {"raw", false, certificate, 804},
        {"base64", true, Base64Encode(certificate), 1072},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = work.filePath(QString("cert-%1.crt").arg(c.name));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old file's 3000 bytes exceed both the 804 and the 1072 to be written, so leftovers
        // of it would show in the comparison.
        old.write(std::string(3000, 'x').c_str());
        old.close();
        dialog.answer = path;

        c.base64 ? commands->base641Click(c.content, "0A1B2C3D4E5F")
                 : commands->binr1Click(c.content, "0A1B2C3D4E5F");

        const std::string written = ReadAll(path);
        EXPECT_EQ(written, c.content);
        EXPECT_EQ(written.size(), c.size);
        if (c.base64) {
            // The text is one unbroken line, without the line ends PEM would have.
            EXPECT_EQ(written.find_first_of("\r\n"), std::string::npos);
        }
    }
    EXPECT_EQ(dialog.runs, 2);
    EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(CertificateFilesTest, CancelledDialogWritesNothing) {
    dialog.answer.reset();
    commands->binr1Click(Certificate(), "0A1B2C3D4E5F");
    commands->base641Click("MIIB", "0A1B2C3D4E5F");
    // Two runs show that each command did ask, so the empty folder is the result of cancelling.
    EXPECT_EQ(dialog.runs, 2);
    EXPECT_TRUE(QDir(work.path()).isEmpty());
}

// The serial number is a std::string because one case holds a zero byte.
struct ProposedNameCase {
    const char* name;
    std::string serialNumber;
    QString raw;
    QString base64;
};

// The dialog proposes a name a file can have: the serial number, or a fixed
// name where the card's text would bring a folder, a pattern, a hidden file,
// a blank or a character beyond ASCII into it.
TEST_F(CertificateFilesTest, SaveProposesANameAfterTheSerialNumber) {
    // 64 characters are the longest serial number still used; 65 fall back to the fixed name. The
    // zero byte case passes its length of 3, since the literal alone would end at the zero and be
    // the acceptable "0A".
    const ProposedNameCase cases[] = {
        {"hex serial number", "0A1B2C3D4E5F", "0A1B2C3D4E5F.crt", "0A1B2C3D4E5F-base64.crt"},
        {"letters and digits", "Ab09", "Ab09.crt", "Ab09-base64.crt"},
        {"64 characters", std::string(64, 'F'), QString(64, 'F') + ".crt",
         QString(64, 'F') + "-base64.crt"},
        {"65 characters", std::string(65, 'F'), "certificate.crt", "certificate-base64.crt"},
        {"no serial number", "", "certificate.crt", "certificate-base64.crt"},
        {"folders", "../../etc/passwd", "certificate.crt", "certificate-base64.crt"},
        {"backslash", "0A\\1B", "certificate.crt", "certificate-base64.crt"},
        {"wildcards", "*?", "certificate.crt", "certificate-base64.crt"},
        {"hidden file", ".0A1B", "certificate.crt", "certificate-base64.crt"},
        {"blank", "0A 1B", "certificate.crt", "certificate-base64.crt"},
        {"control character", std::string("0A\n1B"), "certificate.crt", "certificate-base64.crt"},
        {"zero byte", std::string("0A\0", 3), "certificate.crt", "certificate-base64.crt"},
        {"Windows-1252 letter", Cp1252("0Aä"), "certificate.crt", "certificate-base64.crt"},
        {"not implemented", "nicht implementiert", "certificate.crt", "certificate-base64.crt"},
    };
    // With the dialog cancelled the names are recorded and nothing is written.
    dialog.answer.reset();
    for (const ProposedNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProposedCertificateFileName(c.serialNumber, CertificateFileForm::Raw), c.raw);
        EXPECT_EQ(ProposedCertificateFileName(c.serialNumber, CertificateFileForm::Base64),
                  c.base64);
        // The dialog's list grows with each run, so it is emptied to hold just this case's two
        // names.
        dialog.proposed.clear();
        commands->binr1Click(Certificate(), c.serialNumber);
        commands->base641Click("MIIB", c.serialNumber);
        EXPECT_EQ(dialog.proposed, (std::vector<QString>{c.raw, c.base64}));
    }
}

// "*.crt" confirmed in a dialog is the pattern the filter shows, not a name.
TEST_F(CertificateFilesTest, NameWithAWildcardIsRefusedAndNotWritten) {
    // Linux itself accepts these as file names, so the refusal has to come from the command and
    // not from a failed open.
    const QString names[] = {"*.crt", "a?.crt", "*", "x*y"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ExpectBothSavesRefused(work.filePath(name), "Suchmuster");
    }
    EXPECT_TRUE(QDir(work.path()).isEmpty());
}

struct UnwritableCase {
    const char* name;
    QString path;
};

// Both paths fail for root as well, so no change of identity is needed here. The failed saves must
// neither replace the folder nor create the missing one.
TEST_F(CertificateFilesTest, UnwritableFileRaisesAnErrorNamingIt) {
    ASSERT_TRUE(QDir(work.path()).mkdir("a folder.crt"));
    const UnwritableCase cases[] = {
        {"missing folder", work.filePath("missing/x.crt")},
        {"a folder of that name", work.filePath("a folder.crt")},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBothSavesRefused(c.path, "kann nicht geschrieben werden");
    }
    EXPECT_TRUE(QFileInfo(work.filePath("a folder.crt")).isDir());
    EXPECT_FALSE(QFile::exists(work.filePath("missing")));
}

// Permission checks for this thread's file operations as a plain user sees
// them. Root passes over them, so as root the thread takes on the file
// system identity of "nobody" meanwhile, which drops that privilege too.
class PlainUserChecks {
public:
    PlainUserChecks() {
        if (geteuid() == 0) {
            // On Linux setfsuid changes the calling thread's identity for file access alone.
            // Leaving 0 also takes the file override capabilities out of the effective set, and
            // going back to 0 restores them.
            setfsuid(Nobody);
            changed_ = true;
        }
    }
    ~PlainUserChecks() {
        if (changed_) {
            setfsuid(0);
        }
    }
    // A copy would switch the identity back when it ends, while the original is still in use.
    PlainUserChecks(const PlainUserChecks&) = delete;
    PlainUserChecks& operator=(const PlainUserChecks&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    // Stays false for a plain user, whose identity the destructor then leaves alone.
    bool changed_ = false;
};

// Whatever a test's outcome, its work folder can be removed again.
struct Unlock {
    QString folder;
    ~Unlock() {
        // Removing an entry needs write permission on its folder. This runs when the test body
        // ends, before the fixture's QTemporaryDir deletes the tree.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Where no temporary file can be made beside it, a writable file is not
// written over in place (a failure there would cut it): both saves are
// refused with the reason and the old file stays.
TEST_F(CertificateFilesTest, SaveRefusesAWritableFileInAFolderThatTakesNoNewFilesAndKeepsIt) {
    // As octal modes these are 0555 for the folder and 0666 for the file. The file is open to
    // everybody, so a refusal can only come from the folder.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // QTemporaryDir makes its folder for the owner alone. "nobody" must be able to pass through
    // it, or the saves would fail here and not at the locked folder.
    ASSERT_TRUE(QFile::setPermissions(work.path(), readOnly | QFile::WriteOwner));
    ASSERT_TRUE(QDir(work.path()).mkdir("locked"));
    const QString folder = work.filePath("locked");
    const QString path = QDir(folder).filePath("card.crt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(std::string(3000, 'x').c_str());
    }
    ASSERT_TRUE(QFile::setPermissions(path, writable));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    const Unlock unlock{folder};
    {
        // The block ends the plain user's identity before the checks below and before Unlock,
        // which needs the owner's or root's rights to change the permissions.
        PlainUserChecks checks;
        QFile probe(QDir(folder).filePath("probe"));
        // If a new file can be made here after all, the permissions are not enforced and the test
        // would prove nothing.
        if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            probe.remove();
            GTEST_SKIP() << "this file system lets files be created in a read-only folder";
        }
        ExpectBothSavesRefused(path, std::strerror(EACCES));
    }
    EXPECT_EQ(ReadAll(path), std::string(3000, 'x'));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"card.crt"});
}

TEST_F(CertificateFilesTest, ShowThatCannotWriteStartsNoViewer) {
    commands->Anzeigen1Click(Certificate());
    ASSERT_EQ(desktop.opened.size(), 1u);
    const QString path = desktop.opened[0];
    // The first Show revealed the path. A folder now takes the file's place, which makes the next
    // write fail for root too.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(commands->ShowFolder()).mkdir("Temp.crt"));

    try {
        commands->Anzeigen1Click(Certificate());
        ADD_FAILURE() << "no error raised";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("Temp.crt"), std::string::npos) << error.what();
    }

    // The count is still that of the first Show, so the failed one never reached Open.
    EXPECT_EQ(desktop.opened.size(), 1u) << "the viewer is not started";
}

} // namespace
