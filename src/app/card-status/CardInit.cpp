// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/CardInit.h"

#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessibleNames.h"
#include "app/look/DialogLook.h"
#include "app/look/Palette.h"
#include "app/look/ShownText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

// Owned by the main window, so it stays above it when the user clicks there.
TCardInit::TCardInit(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("CardInit"));
    InstallAccessibleRoles();
    setFixedSize(202, 69);
    setFont(TahomaFont(11));
    SetBackground(this, ColorFromValue(Palette::Gold));

    label1_ = PlacedLabel(this, QRect(12, 8, 181, 23), QStringLiteral("Karte wird eingelesen"));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(TahomaFont(19));
    QPalette blue = label1_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label1_->setPalette(blue);

    CondenseToFit(label1_);

    readBar_ = new QProgressBar(this);
    readBar_->setObjectName(QStringLiteral("ReadBar"));
    readBar_->setGeometry(12, 37, 181, 16);
    readBar_->setRange(0, 6);
    readBar_->setValue(0);
    readBar_->setTextVisible(false);
    Describe();
}

void TCardInit::SetProgress(int position) {
    readBar_->setValue(position);
    QCoreApplication::processEvents();
}

void TCardInit::SetLanguage(Language language) {
    if (language == Language::French) {
        label1_->setText(ShownLiteral("Lecture données carte"));
    } else if (language == Language::English) {
        label1_->setText(QStringLiteral("Reading card data"));
    }
    CondenseToFit(label1_);
    Describe();
}

// The dialog and its bar are named by what they show; a screen reader then
// reads the bar's value.
void TCardInit::Describe() {
    setAccessibleName(label1_->text());
    readBar_->setAccessibleName(label1_->text());
}

// Qt delivers the show event only on the change from hidden to shown, so a
// second show of a visible dialog keeps its bar.
void TCardInit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mainWindow_ != nullptr) {
        CentreOn(this, mainWindow_->frameGeometry());
    }
    KeepOnScreen(this);
    FormShow();
}

void TCardInit::FormShow() {
    SetProgress(0);
}
