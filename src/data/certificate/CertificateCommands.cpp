// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/certificate/CertificateCommands.h"

#include "data/certificate/CertificateFiles.h"
#include "data/store/FileWriting.h"

#include <QDir>
#include <QTemporaryDir>

CertificateCommands::CertificateCommands(CertSaveDialog& dialog, DesktopOpen& desktop)
    : dialog_(dialog), desktop_(desktop) {}

CertificateCommands::~CertificateCommands() = default;

// A folder of our own, not the current one: Temp.crt there can neither
// overwrite a user's file nor follow a link planted under that name. The
// viewer may open the file long after the command, so it stays until the end.
bool CertificateCommands::Anzeigen1Click(const std::string& certificateBytes) {
    if (!showFolder_) {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid()) {
            throw FileWriteError(QDir::tempPath(), folder->errorString());
        }
        showFolder_ = std::move(folder);
    }
    const QString path = showFolder_->filePath(ShowFileName);
    WriteWholeFile(path, certificateBytes);
    return desktop_.Open(path);
}

void CertificateCommands::binr1Click(const std::string& certificateBytes,
                                     const std::string& serialNumber) {
    SaveAs(certificateBytes, ProposedCertificateFileName(serialNumber, CertificateFileForm::Raw));
}

void CertificateCommands::base641Click(const std::string& certificateBase64,
                                       const std::string& serialNumber) {
    SaveAs(certificateBase64,
           ProposedCertificateFileName(serialNumber, CertificateFileForm::Base64));
}

QString CertificateCommands::ShowFolder() const {
    return showFolder_ ? showFolder_->path() : QString();
}

void CertificateCommands::SaveAs(const std::string& content, const QString& proposedName) {
    if (const std::optional<QString> path = dialog_.Execute(proposedName)) {
        WriteWholeFile(*path, content);
    }
}
