#include "data/CertificateFiles.h"

#include "util/Windows1252.h"

#include <QDir>
#include <QSaveFile>

namespace {

std::string Message(const QString& path, const QString& reason) {
    return Cp1252("Die Datei \"" + QDir::toNativeSeparators(path).toStdString() +
                  "\" kann nicht geschrieben werden: " + reason.toStdString());
}

} // namespace

CertificateFileError::CertificateFileError(const QString& path, const QString& reason)
    : std::runtime_error(Message(path, reason)) {}

void WriteCertificateFile(const QString& path, const std::string& content) {
    QSaveFile file(path);
    // A file the user may write can lie in a folder where no new file may be
    // made: it is then written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw CertificateFileError(path, file.errorString());
    }
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size || !file.commit()) {
        throw CertificateFileError(path, file.errorString());
    }
}
