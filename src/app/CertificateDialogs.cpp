/*
 * Sets up the file dialog for saving a certificate and opens files with the desktop's own program.
 * Filters arrive as Windows-1252 text with parts split by '|' and are turned into Qt's name
 * filters.
 */
#include "app/CertificateDialogs.h"

#include "util/Windows1252.h"

#include <QDesktopServices>
#include <QUrl>

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(Utf8FromCp1252(filter)).split('|');
    QStringList filters;
    // Parts go in pairs, description then pattern: "Cert|*.crt|All (*.*)|*.*" gives "Cert (*.crt)"
    // and "All (*.*)". A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        filters << (description.endsWith(')') ? description
                                              : description + " (" + parts[i + 1] + ")");
    }
    return filters;
}

void ConfigureCertSaveDialog(QFileDialog& dialog, const std::string& filter) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(filter));
    dialog.setDefaultSuffix(QStringLiteral("crt"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setSizeGripEnabled(true);
}

FileCertSaveDialog::FileCertSaveDialog(QWidget* parent) : dialog_(new QFileDialog(parent)) {
    dialog_->setObjectName(QStringLiteral("CertSaveDialog"));
    ConfigureCertSaveDialog(*dialog_, CertFilterGerman);
}

FileCertSaveDialog::~FileCertSaveDialog() {
    // Deleting the dialog here also removes it from its parent's children, so the parent does not
    // delete it a second time.
    delete dialog_.data();
}

void FileCertSaveDialog::SetFilter(const std::string& filter) {
    dialog_->setNameFilters(QtNameFilters(filter));
}

std::optional<QString> FileCertSaveDialog::Execute() {
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog_->selectedFiles().constFirst();
}

void ShellDesktopOpen::Open(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
