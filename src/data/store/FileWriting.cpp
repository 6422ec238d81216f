// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/store/FileWriting.h"

#include "util/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Message(const QString& path, const QString& reason) {
    return Cp1252("Die Datei \"" + QDir::toNativeSeparators(path).toStdString() +
                  "\" kann nicht geschrieben werden: " + reason.toStdString());
}

// The system's reason as Qt's own errors give it (in the interface language
// where Qt translates it), so that each failure reads alike.
QString SystemReason(int error) {
    return qt_error_string(error);
}

// Whether path names something that exists and is not a regular file: what
// a rename would replace by a file of its own.
bool ExistsAndIsNoRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Every byte of content to descriptor; the errno of the failing write, or 0.
int WriteAll(int descriptor, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t step =
            ::write(descriptor, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return step < 0 ? errno : ENOSPC;
        }
        written += static_cast<std::size_t>(step);
    }
    return 0;
}

// A device or a FIFO takes the bytes where it is. Opened without blocking,
// so a FIFO nobody reads fails at once (ENXIO) rather than waiting for ever;
// the writes then block as any writer's do.
void WriteInPlace(const QString& path, const std::string& content) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileWriteError(path, SystemReason(errno));
    }
    int error = 0;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = errno;
    }
    if (error == 0) {
        error = WriteAll(descriptor, content);
    }
    if (::close(descriptor) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error != 0) {
        throw FileWriteError(path, SystemReason(error));
    }
}

// QSaveFile's commit() renames even when a write before it failed: each step
// is checked here, and a failure cancels, so the temporary file goes and the
// old file stays.
void ReplaceWhole(const QString& path, const std::string& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileWriteError(path, file.errorString());
    }
    const auto refuse = [&](const QString& reason) {
        file.cancelWriting();
        throw FileWriteError(path, reason);
    };
    // Straight to the descriptor: Qt 6.4 takes a short write (a disk that
    // fills during the write) for a failure without a reason, "Unknown
    // error"; written here, the write that fails says why.
    if (const int error = WriteAll(file.handle(), content); error != 0) {
        refuse(SystemReason(error));
    }
    // A file system may report a lost write only when it is asked to keep it.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        refuse(SystemReason(errno));
    }
    if (!file.commit()) {
        throw FileWriteError(path, file.errorString());
    }
}
} // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(Message(path, reason)), reason_(reason), path_(path) {}

void WriteWholeFile(const QString& path, const std::string& content) {
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        throw FileWriteError(path, QStringLiteral("ein Name mit * oder ? ist ein Suchmuster"));
    }
    if (ExistsAndIsNoRegularFile(path)) {
        WriteInPlace(path, content);
    } else {
        ReplaceWhole(path, content);
    }
}
