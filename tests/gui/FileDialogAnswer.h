// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers a file dialog that opens only after other work (a fetch with its
// progress dialog) has run: it waits for the dialog to be the modal window.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Answers the next file dialog once it is the modal window, whatever runs
// before it (a fetch's progress): types name in folder and confirms; or,
// with an empty name, rejects it. whileConfirming, if any, runs inside the
// loop the confirmation starts (the overwrite question).
inline void AnswerFileDialog(const QString& folder, const QString& name,
                             std::function<void()> whileConfirming = {}) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, folder, name, whileConfirming] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (++*tries > 20000) {
                ADD_FAILURE() << "no file dialog came";
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        if (whileConfirming) {
            QTimer::singleShot(0, whileConfirming);
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(1);
}
