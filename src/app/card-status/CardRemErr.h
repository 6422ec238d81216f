// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-removed notice: no frame and no button, centred on the screen,
// above every other window of the program. It goes away when the next card
// is ready.

#include "util/Language.h"

#include <QWidget>

class QLabel;

class TCardRemErr : public QWidget {
    Q_OBJECT
public:
    // mainWindow owns the notice, which stays above it; it is not modal.
    explicit TCardRemErr(QWidget* mainWindow);

    void SetLanguage(Language language);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitLabels();
    void Describe();
    void StayAbove(bool programActive);

    QLabel* label1_;
    QLabel* label2_;
};
