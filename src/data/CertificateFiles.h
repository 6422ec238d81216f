// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a certificate file: the raw bytes or the Base64 text, replacing any
// file of that name, and the name the save dialog proposes for it. A file
// that cannot be written is the one file error the program raises; the
// general error report shows its message.

#include <QString>

#include <stdexcept>
#include <string>

class CertificateFileError : public std::runtime_error {
public:
    // The message (Windows-1252) names the file and the reason.
    CertificateFileError(const QString& path, const QString& reason);
};

enum class CertificateFileForm { Raw, Base64 };

// The file name the save dialog proposes: the card's serial number (as the
// store holds it) with ".crt", "-base64.crt" for the Base64 text. A serial
// number that is empty, longer than 64 characters or holds anything but ASCII
// letters and digits gives "certificate" instead, so no card can put a
// folder, a wildcard or a hidden file into the name.
QString ProposedCertificateFileName(const std::string& serialNumber, CertificateFileForm form);

// Writes exactly content to path. The file is replaced only once all of it is
// written, so a failed write leaves an existing file as it was; only an
// existing file in a folder that takes no new files is written in place.
// Throws CertificateFileError, also for a file name with "*" or "?": that
// is a pattern a file dialog let through, never a name to write.
void WriteCertificateFile(const QString& path, const std::string& content);
