// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a whole file the user named: a certificate, the card monitor's log,
// the month overview's export and audit record. A file that cannot be
// written is the one file error the program raises; the general error report
// shows its message.

#include <QString>

#include <stdexcept>
#include <string>

class FileWriteError : public std::runtime_error {
public:
    // The message (Windows-1252) names the file and the reason.
    FileWriteError(const QString& path, const QString& reason);

    // The system's reason alone, as the system gives it.
    const QString& Reason() const { return reason_; }
    // The file (or folder) not written.
    const QString& Path() const { return path_; }

private:
    QString reason_;
    QString path_;
};

// Writes exactly content to path. A regular file is replaced only once all
// of it is written and flushed, so a failed write (a full disk, a folder that
// takes no new files) leaves an existing file as it was and no new one
// behind. A path that names something other than a regular file (a device, a
// FIFO) is written in place and never replaced. Throws FileWriteError, also
// for a file name with "*" or "?": that is a pattern a file dialog let
// through, never a name to write.
void WriteWholeFile(const QString& path, const std::string& content);
