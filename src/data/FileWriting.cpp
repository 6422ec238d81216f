// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileWriting.h"

#include "util/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
std::string Message(const QString& path, const QString& reason) {
    return Cp1252("Die Datei \"" + QDir::toNativeSeparators(path).toStdString() +
                  "\" kann nicht geschrieben werden: " + reason.toStdString());
}
} // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(Message(path, reason)) {}

void WriteWholeFile(const QString& path, const std::string& content) {
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        throw FileWriteError(path, QStringLiteral("ein Name mit * oder ? ist ein Suchmuster"));
    }
    QSaveFile file(path);
    // A file the user may write can lie in a folder where no new file may be
    // made: it is then written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileWriteError(path, file.errorString());
    }
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size || !file.commit()) {
        throw FileWriteError(path, file.errorString());
    }
}
