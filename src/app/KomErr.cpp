/*
 * Builds a small fixed-size notice with German texts, which SetLanguage can swap for French or
 * English ones. Both paths end in FitLabels, because the label widths have to follow the new
 * texts. The main window shows and hides the same dialog repeatedly, and showEvent places it anew
 * each time.
 */
#include "app/KomErr.h"

#include "app/DialogLook.h"
#include "app/Palette.h"
#include "app/ScreenPlacement.h"
#include "app/ShownText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

// Owned by the main window, so a click there does not bury it.
TKomErr::TKomErr(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("KomErr"));
    setWindowTitle(QStringLiteral("Kommunikationsfehler"));
    setModal(false);
    setFixedSize(222, 111);
    setFont(TahomaFont(11));
    SetBackground(this, ColorFromValue(Palette::Yellow));

    label1_ = PlacedLabel(this, QRect(24, 8, 158, 19), QStringLiteral("Kommunikationsfehler"));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(TahomaFont(16));
    // The palette is a copy, so the red takes effect only once it is set back, and only on this
    // label. SetLanguage changes just the text and keeps the colour.
    QPalette red = label1_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label1_->setPalette(red);

    label2_ = PlacedLabel(this, QRect(8, 40, 206, 13),
                          QStringLiteral("Kartenleser anschalten und QOR einstecken"));
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = PlacedLabel(this, QRect(88, 56, 22, 13), QStringLiteral("oder"));
    label3_->setObjectName(QStringLiteral("Label3"));

    abortButton_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    abortButton_->setObjectName(QStringLiteral("AbortButton"));
    abortButton_->setGeometry(64, 75, 75, 25);
    // Without auto-default, Enter does not press the button although it takes the dialog's focus;
    // the space bar still does.
    abortButton_->setAutoDefault(false);
    setFocusProxy(abortButton_);
    FitLabels();
    connect(abortButton_, &QPushButton::clicked, this, &TKomErr::AbortButtonClick);
}

void TKomErr::AbortButtonClick() {
    // Asks the event loop to end with code 0; code after this call still runs until control
    // returns to the loop.
    QCoreApplication::exit(0);
}

void TKomErr::SetLanguage(Language language) {
    // Any other language leaves the texts as they stand, which are the German ones until one of
    // these branches has run.
    if (language == Language::French) {
        label1_->setText(QStringLiteral("Erreur de communication"));
        label2_->setText(ShownLiteral("Connecter le lecteur de carte et insérer QOR"));
        label3_->setText(QStringLiteral("ou"));
        abortButton_->setText(QStringLiteral("Abandon"));
    } else if (language == Language::English) {
        label1_->setText(QStringLiteral("Communication error"));
        label2_->setText(QStringLiteral("Connect card reader and insert QOR"));
        label3_->setText(QStringLiteral("or"));
        abortButton_->setText(QStringLiteral("Abort"));
    }
    FitLabels();
}

void TKomErr::FitLabels() {
    // These widths repeat those of the constructor's rectangles, so change both together.
    FitWidth(label1_, 158);
    FitWidth(label2_, 206);
    FitWidth(label3_, 22);
}

void TKomErr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring comes first so that the on-screen correction has the last word on the position.
    CentreOn(this, ScreenArea(this));
    KeepOnScreen(this);
}
