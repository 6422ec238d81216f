// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logic of the "Zertifikat" menu: show the certificate with the desktop's
// viewer, save it raw, save it as Base64. The save dialog and the desktop's
// "open" are seams, so nothing here waits for a person.

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QTemporaryDir;

// The certificate's save dialog, shared by both save commands.
class CertSaveDialog {
public:
    virtual ~CertSaveDialog() = default;
    // Offers proposedName (a name without a folder) in the folder last used;
    // gives the file the user confirmed, or nothing when the dialog was
    // cancelled.
    virtual std::optional<QString> Execute(const QString& proposedName) = 0;
};

// The desktop's "open" action on a local file.
class DesktopOpen {
public:
    virtual ~DesktopOpen() = default;
    // False when the desktop found nothing to open the file with.
    virtual bool Open(const QString& path) = 0;
};

// A file that cannot be written raises FileWriteError (naming the file)
// out of each command; nothing else changes then, and the viewer is not
// started.
class CertificateCommands {
public:
    inline static const QString ShowFileName = QStringLiteral("Temp.crt");

    CertificateCommands(CertSaveDialog& dialog, DesktopOpen& desktop);
    ~CertificateCommands();
    CertificateCommands(const CertificateCommands&) = delete;
    CertificateCommands& operator=(const CertificateCommands&) = delete;

    // Writes the bytes to Temp.crt in a folder of this run's own and opens it.
    // The file stays for the viewer until the commands end with the program.
    // Returns whether the desktop took the file.
    bool Anzeigen1Click(const std::string& certificateBytes);
    // Saves the raw bytes to the file the dialog gives; the dialog proposes
    // a name after the card's serial number (ProposedCertificateFileName).
    void binr1Click(const std::string& certificateBytes, const std::string& serialNumber);
    // Saves exactly the Base64 text: one line, no line end.
    void base641Click(const std::string& certificateBase64, const std::string& serialNumber);

    // The folder Temp.crt goes to; empty before the first show.
    QString ShowFolder() const;

private:
    void SaveAs(const std::string& content, const QString& proposedName);

    CertSaveDialog& dialog_;
    DesktopOpen& desktop_;
    std::unique_ptr<QTemporaryDir> showFolder_;
};
