#pragma once
// Writing a certificate file: the raw bytes or the Base64 text, replacing any
// file of that name. A file that cannot be written is the one file error the
// program raises; the general error report shows its message.

#include <QString>

#include <stdexcept>
#include <string>

class CertificateFileError : public std::runtime_error {
public:
    // The message (Windows-1252) names the file and the reason.
    CertificateFileError(const QString& path, const QString& reason);
};

// Writes exactly content to path. The file is replaced only once all of it is
// written, so a failed write leaves an existing file as it was; only an
// existing file in a folder that takes no new files is written in place.
// Throws CertificateFileError.
void WriteCertificateFile(const QString& path, const std::string& content);
