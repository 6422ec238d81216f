// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenamedReaders.h"

#include "RigControl.h"

#include <QDir>
#include <QFile>

// Swaps the reader name in the rig's vpcd configuration while pcscd is stopped, and swaps it back
// when the object ends. The original bytes kept in memory are both the backup and the destructor's
// sign that there is something to restore.
RenamedReaders::RenamedReaders(const QString& friendlyName)
    : conf_(QDir(qEnvironmentVariable("VENNIK_RIG_CONFDIR")).filePath("vpcd")) {
    QFile file(conf_);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    original_ = file.readAll();
    file.close();
    QByteArray renamed = original_;
    renamed.replace("FRIENDLYNAME \"Virtual PCD\"",
                    "FRIENDLYNAME \"" + friendlyName.toUtf8() + "\"");
    // The chain ends at the first failure; if the expected line is not found, pcscd is left
    // running untouched.
    renamed_ = renamed != original_ && StopPcscd() && Write(renamed) && StartPcscd();
}

RenamedReaders::~RenamedReaders() {
    if (!original_.isEmpty()) {
        StopPcscd();
        Write(original_);
        StartPcscd();
    }
}

bool RenamedReaders::Write(const QByteArray& text) const {
    QFile file(conf_);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
