// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress dialog of the read sequence: no frame, a blue title and a bar
// from 0 to 6. It is centred over the main window each time it is shown and
// starts each read with an empty bar.

#include "util/Language.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TCardInit : public QWidget {
    Q_OBJECT
public:
    // mainWindow owns the dialog and is where it is centred when shown.
    explicit TCardInit(QWidget* mainWindow);

    // Sets the bar, then lets pending messages through so the dialog repaints
    // while the caller is busy.
    void SetProgress(int position);
    void SetLanguage(Language language);

    QLabel* Label1() const { return label1_; }
    QProgressBar* ReadBar() const { return readBar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Describe();

    QWidget* mainWindow_;
    QLabel* label1_;
    QProgressBar* readBar_;
};
