// SPDX-License-Identifier: GPL-3.0-or-later
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// Gives tests a file system with no room left, and the special files whose writes behave unlike a
// regular file's. The constructor stops at its first failing step and leaves the reason, so a test
// asks for that before anything else, then puts its files in place and fills the rest. Failures
// come back as text or false, and the reason text is built from errno, so it must be taken right
// after the failing call.
QString Reason(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}
} // namespace

FullDisk::FullDisk() {
    if (geteuid() != 0) {
        skipReason_ =
            QStringLiteral("a full disk needs a tmpfs of its own, and mounting needs root");
        return;
    }
    if (!folder_.isValid()) {
        skipReason_ = QStringLiteral("no temporary folder for the tmpfs");
        return;
    }
    if (::mount("tmpfs", Native(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=16k,mode=0755") != 0) {
        skipReason_ = Reason("mount -t tmpfs -o size=16k");
        return;
    }
    mounted_ = true;
}

FullDisk::~FullDisk() {
    // This body runs before folder_ is destroyed, so the temporary folder is bare again when
    // QTemporaryDir removes it. The lazy unmount succeeds even while a file on it is still open.
    if (mounted_) {
        ::umount2(Native(folder_.path()).constData(), MNT_DETACH);
    }
}

QString FullDisk::FilePath(const QString& name) const {
    return QDir(folder_.path()).filePath(name);
}

bool FullDisk::Put(const QString& name, const std::string& content) const {
    QFile file(FilePath(name));
    // The flush hands QFile's buffer to the system, so a lack of room shows here as false and not
    // unseen at close.
    return file.open(QIODevice::WriteOnly) &&
           file.write(content.data(), static_cast<qint64>(content.size())) ==
               static_cast<qint64>(content.size()) &&
           file.flush();
}

bool FullDisk::Fill() const {
    const int descriptor =
        ::open(Native(FilePath(QStringLiteral(".filler"))).constData(), O_WRONLY | O_CREAT, 0600);
    if (descriptor < 0) {
        return false;
    }
    const char block[512] = {};
    while (::write(descriptor, block, sizeof block) > 0) {
    }
    // Single bytes take whatever rest is too small for a block; the loop ends when write fails.
    while (::write(descriptor, block, 1) > 0) {
    }
    ::close(descriptor);
    struct statvfs disk {};
    // An empty name gives the folder itself, so the free blocks counted are the tmpfs's own.
    return ::statvfs(Native(FilePath(QString())).constData(), &disk) == 0 && disk.f_bavail == 0;
}

QString MakeNode(const QString& path, unsigned major, unsigned minor) {
    if (::mknod(Native(path).constData(), S_IFCHR | 0666, makedev(major, minor)) != 0) {
        return Reason("mknod");
    }
    // A folder on a file system mounted nodev holds the node but opens none.
    const int descriptor = ::open(Native(path).constData(), O_WRONLY | O_NONBLOCK);
    if (descriptor < 0) {
        return Reason("open the device node");
    }
    ::close(descriptor);
    return {};
}

QString MakeFifo(const QString& path) {
    if (::mkfifo(Native(path).constData(), 0666) != 0) {
        return Reason("mkfifo");
    }
    return {};
}

bool IsCharacterDevice(const QString& path) {
    struct stat status {};
    // lstat does not follow links: a symbolic link to a device counts as no device, and a missing
    // path gives false.
    return ::lstat(Native(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

bool IsFifo(const QString& path) {
    struct stat status {};
    return ::lstat(Native(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

std::string FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                          : std::string("(unreadable)");
}
