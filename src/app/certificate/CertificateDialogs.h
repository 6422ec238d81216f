// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform side of the certificate commands' seams: the save dialog on
// QFileDialog and the desktop's "open" on QDesktopServices.

#include "data/certificate/CertificateCommands.h"

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

// The German filter, until the interface language sets its own.
inline constexpr const char* CertFilterGerman = "Zertifikatsdatei (*.crt)|*.crt";

// A filter written as label, "|", pattern (pairs may repeat) as the name
// filters QFileDialog takes: the label when it already names its patterns in
// parentheses, else the label followed by " (pattern)".
QStringList QtNameFilters(const std::string& filter);

// Save mode with the filter, default suffix "crt" (a typed "x" becomes
// "x.crt") and the overwrite prompt. The file name comes with each run.
void ConfigureCertSaveDialog(QFileDialog& dialog, const std::string& filter);

class FileCertSaveDialog : public CertSaveDialog {
public:
    explicit FileCertSaveDialog(QWidget* parent);
    ~FileCertSaveDialog() override;
    FileCertSaveDialog(const FileCertSaveDialog&) = delete;
    FileCertSaveDialog& operator=(const FileCertSaveDialog&) = delete;

    // filter: Windows-1252, description "|" pattern.
    void SetFilter(const std::string& filter);
    // The dialog is kept between runs, so it opens in the folder last used.
    std::optional<QString> Execute(const QString& proposedName) override;
    // Built on first use: a QFileDialog starts a file system model and its
    // thread, too dear for the program's start.
    QFileDialog& Dialog();

private:
    QPointer<QWidget> parent_;
    std::string filter_ = CertFilterGerman;
    // Owned here, but the window may delete it first as its child.
    QPointer<QFileDialog> dialog_;
};

// Qt's messages about a missing launcher go to vennik.desktop.
class ShellDesktopOpen : public DesktopOpen {
public:
    bool Open(const QString& path) override;
};
