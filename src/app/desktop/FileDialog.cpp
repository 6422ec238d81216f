// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/FileDialog.h"

#include "app/desktop/ScreenPlacement.h"

// Builds a file dialog that parent owns and deletes; with a null parent the caller has to.
QFileDialog* NewFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& suffix) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    // A native dialog would be placed by the desktop, out of reach of the fitting below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    FitDialogOnShow(dialog);
    if (!suffix.isEmpty()) {
        dialog->setDefaultSuffix(suffix);
    }
    return dialog;
}
