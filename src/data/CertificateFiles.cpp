// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CertificateFiles.h"

#include "util/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// toStdString() gives UTF-8, so the whole text is joined as UTF-8 first and converted to
// Windows-1252 in one go.
std::string Message(const QString& path, const QString& reason) {
    return Cp1252("Die Datei \"" + QDir::toNativeSeparators(path).toStdString() +
                  "\" kann nicht geschrieben werden: " + reason.toStdString());
}

// Explicit ranges instead of std::isalnum keep the answer independent of the locale, and a
// negative char simply gives false.
bool IsPlainAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// For example "12AB" as Base64 gives "12AB-base64.crt", while "12/AB" as raw bytes gives
// "certificate.crt".
QString ProposedCertificateFileName(const std::string& serialNumber, CertificateFileForm form) {
    constexpr std::size_t LongestSerialNumber = 64;
    // The test for empty is needed, since all_of is true for an empty range and the name would
    // become just ".crt".
    const bool plain =
        !serialNumber.empty() && serialNumber.size() <= LongestSerialNumber &&
        std::all_of(serialNumber.begin(), serialNumber.end(), IsPlainAsciiAlphanumeric);
    const QString stem =
        plain ? QString::fromLatin1(serialNumber.c_str()) : QStringLiteral("certificate");
    return stem + (form == CertificateFileForm::Base64 ? QStringLiteral("-base64.crt")
                                                       : QStringLiteral(".crt"));
}

CertificateFileError::CertificateFileError(const QString& path, const QString& reason)
    : std::runtime_error(Message(path, reason)) {}

void WriteCertificateFile(const QString& path, const std::string& content) {
    // Only the last part of the path is tested, before anything is opened, so a refused name
    // leaves the disk as it was.
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        throw CertificateFileError(path,
                                   QStringLiteral("ein Name mit * oder ? ist ein Suchmuster"));
    }
    // QSaveFile writes to a temporary file that takes the final name in commit(); leaving this
    // function by an exception before that discards it.
    QSaveFile file(path);
    // A file the user may write can lie in a folder where no new file may be
    // made: it is then written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw CertificateFileError(path, file.errorString());
    }
    const auto size = static_cast<qint64>(content.size());
    // A short write skips commit(), so incomplete content does not replace the existing file,
    // unless the fallback is already writing in place.
    if (file.write(content.data(), size) != size || !file.commit()) {
        throw CertificateFileError(path, file.errorString());
    }
}
