// SPDX-License-Identifier: GPL-3.0-or-later
// The one atomic write: on a full disk, in a folder that takes no new files,
// and into a device or a FIFO, a failed write names the system's reason and
// leaves what was there as it was.

#include "FullDisk.h"

#include "data/store/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// 5567 bytes, more than the 4096 a cut file keeps of them.
std::string OldContent() {
    std::string bytes;
    for (int i = 0; i < 5567; ++i) {
        bytes.push_back(static_cast<char>('a' + i % 26));
    }
    return bytes;
}

// The refusal's reason, or "(written)" when nothing was refused.
QString Refusal(const QString& path, const std::string& content) {
    try {
        WriteWholeFile(path, content);
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(QDir::toNativeSeparators(path).toStdString()),
                  std::string::npos)
            << error.what();
        return error.Reason();
    }
    return QStringLiteral("(written)");
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

TEST(FileWriting, FullDiskKeepsTheOldFileByteForByteAndNamesTheReason) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const QString path = disk.FilePath(QStringLiteral("old.txt"));
    ASSERT_TRUE(disk.Put(QStringLiteral("old.txt"), OldContent()));
    ASSERT_TRUE(disk.Fill());
    // Less than one buffer and more than several: the buffered last flush
    // fails as well as a write of its own.
    for (const std::size_t size : {std::size_t{100}, std::size_t{40000}}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Refusal(path, std::string(size, 'n')), SystemText(ENOSPC));
        EXPECT_TRUE(FileBytes(path) == OldContent()) << FileBytes(path).size() << " bytes";
    }
    EXPECT_EQ(QDir(disk.FilePath(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("old.txt")});
}

// A disk with some room left takes part of the file before it is full: the
// write comes back short first, and the reason is still the system's.
TEST(FileWriting, DiskThatFillsDuringTheWriteNamesTheReason) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    ASSERT_TRUE(disk.Put(QStringLiteral("room.txt"), std::string(9000, 'r')));
    EXPECT_EQ(Refusal(disk.FilePath(QStringLiteral("new.txt")), std::string(14000, 'n')),
              SystemText(ENOSPC));
    EXPECT_EQ(QDir(disk.FilePath(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("room.txt")});
}

TEST(FileWriting, FullDiskLeavesNoNewFileBehind) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    ASSERT_TRUE(disk.Fill());
    EXPECT_EQ(Refusal(disk.FilePath(QStringLiteral("new.txt")), std::string(300, 'n')),
              SystemText(ENOSPC));
    EXPECT_TRUE(QDir(disk.FilePath(QString())).entryList(QDir::Files).isEmpty());
}

// The checks of a plain user, also when the tests run as root: a read-only
// folder stops root too only when its file system access is another's.
class PlainUserChecks {
public:
    PlainUserChecks() {
        if (geteuid() == 0) {
            setfsuid(Nobody);
            changed_ = true;
        }
    }
    ~PlainUserChecks() {
        if (changed_) {
            setfsuid(0);
        }
    }
    PlainUserChecks(const PlainUserChecks&) = delete;
    PlainUserChecks& operator=(const PlainUserChecks&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool changed_ = false;
};

// No temporary file can be made beside the file: it is not written over in
// place (a failure there would cut it), but refused with the reason.
TEST(FileWriting, ReadOnlyFolderRefusesAndKeepsTheWritableFileInIt) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = work.filePath(QStringLiteral("kept.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(OldContent().c_str());
    }
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(path, all));
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(work.path(), readOnly));
    QString reason;
    {
        const PlainUserChecks checks;
        reason = Refusal(path, "new");
    }
    QFile::setPermissions(work.path(), readOnly | QFile::WriteOwner);
    EXPECT_TRUE(reason.contains(SystemText(EACCES))) << reason.toStdString();
    EXPECT_TRUE(FileBytes(path) == OldContent()) << FileBytes(path).size() << " bytes";
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kept.txt")});
}

// A device takes the bytes in place: a full one refuses them with its
// reason, and a rename never puts a file where the node was.
TEST(FileWriting, DeviceIsWrittenInPlaceAndNeverReplaced) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "device nodes are made with mknod, which needs root";
    }
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const struct {
        const char* name;
        unsigned minor;
        QString reason;
    } cases[] = {
        {"full", 7, SystemText(ENOSPC)}, // as /dev/full
        {"null", 3, QStringLiteral("(written)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = work.filePath(QString::fromLatin1(c.name));
        const QString unusable = MakeNode(path, 1, c.minor);
        if (!unusable.isEmpty()) {
            GTEST_SKIP() << "no device node here: " << unusable.toStdString();
        }
        EXPECT_EQ(Refusal(path, std::string(20000, 'd')), c.reason);
        EXPECT_TRUE(IsCharacterDevice(path));
    }
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// A FIFO that nobody reads refuses at once instead of waiting for a reader;
// one that is read gets every byte; either way it stays a FIFO.
TEST(FileWriting, FifoIsWrittenInPlaceWithoutWaiting) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = work.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(MakeFifo(path), QString());
    EXPECT_EQ(Refusal(path, "unread"), SystemText(ENXIO));
    EXPECT_TRUE(IsFifo(path));

    // The reading end, opened without waiting for a writer.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    EXPECT_EQ(Refusal(path, "read"), QStringLiteral("(written)"));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 4);
    EXPECT_STREQ(got, "read");
    ::close(reader);
    EXPECT_TRUE(IsFifo(path));
}

} // namespace
