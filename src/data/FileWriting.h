// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a whole file the user named: a certificate, the card monitor's log.
// A file that cannot be written is the one file error the program raises;
// the general error report shows its message.

#include <QString>

#include <stdexcept>
#include <string>

class FileWriteError : public std::runtime_error {
public:
    // The message (Windows-1252) names the file and the reason.
    FileWriteError(const QString& path, const QString& reason);
};

// Writes exactly content to path. The file is replaced only once all of it is
// written, so a failed write leaves an existing file as it was; only an
// existing file in a folder that takes no new files is written in place.
// Throws FileWriteError, also for a file name with "*" or "?": that is a
// pattern a file dialog let through, never a name to write.
void WriteWholeFile(const QString& path, const std::string& content);
