// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/certificate/CertificateDialogs.h"

#include "app/desktop/DesktopMessages.h"
#include "app/desktop/ScreenPlacement.h"
#include "util/Windows1252.h"

#include <QDesktopServices>
#include <QUrl>

// Puts Qt's file dialog and desktop services behind the certificate commands' save and open
// interfaces. A save run builds the dialog if there is none, preselects the proposed name and
// returns the chosen path, or nullopt on cancel. A filter set before the dialog exists waits in
// filter_ until it is built; one set later also goes straight to the live dialog.
QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(Utf8FromCp1252(filter)).split('|');
    QStringList filters;
    // A label without a pattern at the end is dropped: "A|*.a|B" splits into three parts and gives
    // only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        filters << (label.endsWith(')') ? label : label + " (" + parts[i + 1] + ")");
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

FileCertSaveDialog::FileCertSaveDialog(QWidget* parent) : parent_(parent) {}

FileCertSaveDialog::~FileCertSaveDialog() {
    // The pointer is null if the parent window has already deleted the dialog, so it is not
    // deleted twice.
    delete dialog_.data();
}

void FileCertSaveDialog::SetFilter(const std::string& filter) {
    filter_ = filter;
    if (dialog_) {
        dialog_->setNameFilters(QtNameFilters(filter_));
    }
}

QFileDialog& FileCertSaveDialog::Dialog() {
    if (!dialog_) {
        dialog_ = new QFileDialog(parent_);
        dialog_->setObjectName(QStringLiteral("CertSaveDialog"));
        ConfigureCertSaveDialog(*dialog_, filter_);
        FitDialogOnShow(dialog_);
    }
    return *dialog_;
}

std::optional<QString> FileCertSaveDialog::Execute(const QString& proposedName) {
    QFileDialog& dialog = Dialog();
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

bool ShellDesktopOpen::Open(const QString& path) {
    bool opened = false;
    WithDesktopMessages([&] { opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    return opened;
}
