// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the save dialog once it runs: types name into it, in folder, and
// confirms. whileConfirming, if any, is queued just before the confirmation,
// so it runs inside whatever loop the confirmation starts (the overwrite
// question). Without a dialog to type into it fails and closes whatever is
// modal, so nothing hangs.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

inline void TypeIntoSaveDialog(const QString& folder, const QString& name,
                               std::function<void()> whileConfirming = {}) {
    QTimer::singleShot(0, [folder, name, whileConfirming = std::move(whileConfirming)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* typed = dialog != nullptr
                          ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                          : nullptr;
        if (typed == nullptr) {
            ADD_FAILURE() << "no save dialog to type into";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        dialog->setDirectory(folder);
        typed->setText(name);
        if (whileConfirming) {
            QTimer::singleShot(0, whileConfirming);
        }
        static_cast<QDialog*>(dialog)->accept();
    });
}
