// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/CardRemErr.h"

#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessibleNames.h"
#include "app/look/DialogLook.h"
#include "app/look/Palette.h"
#include "app/look/ShownText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

// Owned by the main window: without a button the notice could not be got
// back from behind it.
TCardRemErr::TCardRemErr(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("CardRemErr"));
    InstallAccessibleRoles();
    setFixedSize(133, 78);
    setFont(TahomaFont(11));
    SetBackground(this, ColorFromValue(Palette::Yellow));

    label1_ = PlacedLabel(this, QRect(16, 8, 97, 33), QStringLiteral("Achtung"));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(TahomaFont(27));
    QPalette red = label1_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label1_->setPalette(red);

    label2_ = PlacedLabel(this, QRect(16, 47, 102, 13), QStringLiteral("Karte wurde entfernt"));
    label2_->setObjectName(QStringLiteral("Label2"));
    FitLabels();
    Describe();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { StayAbove(state == Qt::ApplicationActive); });
}

void TCardRemErr::FitLabels() {
    FitWidth(label1_, 97);
    FitWidth(label2_, 102);
}

// A screen reader names the notice by its first line and reads the second
// as its description.
void TCardRemErr::Describe() {
    setAccessibleName(label1_->text());
    setAccessibleDescription(label2_->text());
}

void TCardRemErr::SetLanguage(Language language) {
    if (language == Language::French) {
        label1_->setText(QStringLiteral("Attention"));
        label2_->setText(ShownLiteral("Carte retirée"));
    } else if (language == Language::English) {
        label1_->setText(QStringLiteral("Caution"));
        label2_->setText(QStringLiteral("Card was removed"));
    }
    FitLabels();
    Describe();
}

void TCardRemErr::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CentreOn(this, ScreenArea(this));
    KeepOnScreen(this);
    StayAbove(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

// While the user works with the program, the notice stays above all of its
// windows, however they come forward (a window manager raises a window on a
// click into it or its title bar, also one that has the focus): what they
// show may still be of the card that went. While the user works with another
// program, it is an ordinary window again and covers none of that program's.
void TCardRemErr::StayAbove(bool programActive) {
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, programActive);
    }
}
