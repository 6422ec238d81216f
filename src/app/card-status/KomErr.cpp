// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/KomErr.h"

#include "app/desktop/ScreenPlacement.h"
#include "app/look/DialogLook.h"
#include "app/look/Palette.h"
#include "app/look/ShownText.h"

#include "card/CardAccess.h"
#include "util/Language.h"

#include <QCoreApplication>

#include <QLabel>
#include <QPushButton>
#include <algorithm>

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
    QPalette red = label1_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label1_->setPalette(red);

    label2_ = PlacedLabel(this, QRect(8, 40, 206, 13),
                          QStringLiteral("Kartenleser anschalten und QOR einstecken"));
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = PlacedLabel(this, QRect(88, 56, 22, 13), QStringLiteral("oder"));
    label3_->setObjectName(QStringLiteral("Label3"));
    // Shares its row with label3_, so it starts hidden; ShowRequest moves label3_ down a row
    // before both show.
    readerLabel_ = new ElidedLabel(this);
    readerLabel_->setGeometry(8, 56, 206, 13);
    readerLabel_->setObjectName(QStringLiteral("ReaderLabel"));
    readerLabel_->hide();

    abortButton_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    abortButton_->setObjectName(QStringLiteral("AbortButton"));
    abortButton_->setGeometry(64, 75, 75, 25);
    // Buttons in a QDialog are auto-default, so without this the Enter key could press this one
    // and end the program.
    abortButton_->setAutoDefault(false);
    setFocusProxy(abortButton_);
    // Both calls use all the labels, so they come after the last one is created.
    FitLabels();
    Describe();
    connect(abortButton_, &QPushButton::clicked, this, &TKomErr::AbortButtonClick);
}

// Ends the event loop with code 0; the windows are still there until the code that ran the loop
// takes them down.
void TKomErr::AbortButtonClick() {
    QCoreApplication::exit(0);
}

void TKomErr::SetLanguage(Language language) {
    // Stored first, because ShowRequest picks the words of label2_ by it and then refits all the
    // texts set here.
    language_ = language;
    if (language == Language::French) {
        label1_->setText(QStringLiteral("Erreur de communication"));
        label3_->setText(QStringLiteral("ou"));
        abortButton_->setText(QStringLiteral("Abandon"));
    } else if (language == Language::English) {
        label1_->setText(QStringLiteral("Communication error"));
        label3_->setText(QStringLiteral("or"));
        abortButton_->setText(QStringLiteral("Abort"));
    }
    ShowRequest();
}

// The two reader names are kept apart, and this one takes precedence. With both set, clearing this
// one brings back the notice for withoutQorReader_; only with both empty does the dialog ask for a
// reader and a card again.
void TKomErr::SetCardInUse(const std::string& reader) {
    inUseReader_ = reader;
    ShowRequest();
}

void TKomErr::SetReaderWithoutQor(const std::string& reader) {
    withoutQorReader_ = reader;
    ShowRequest();
}

// A card held by another program needs no reader connected nor a card
// inserted: asking for them would send the user looking in the wrong place;
// a reader chosen without a QOR card is named, so that a QOR card elsewhere
// is not taken for it. Those forms are a line taller, for the reader's name.
void TKomErr::ShowRequest() {
    // True for either form that names a reader, so the second branch below is reached only when
    // withoutQorReader_ alone is set.
    const bool inUse = !inUseReader_.empty() || !withoutQorReader_.empty();
    if (!inUseReader_.empty()) {
        label2_->setText(
            ByLanguage<QString>(language_, ShownLiteral(CardAccess::CardInUseText),
                                ShownLiteral("La carte est utilisée par un autre programme"),
                                QStringLiteral("The card is in use by another program")));
        readerLabel_->SetFullText(ShownReaderName(inUseReader_));
    } else if (inUse) {
        label2_->setText(ByLanguage<QString>(language_, QStringLiteral("Keine QOR-Karte im Leser"),
                                             QStringLiteral("Pas de carte QOR dans le lecteur"),
                                             QStringLiteral("No QOR card in the reader")));
        readerLabel_->SetFullText(ShownReaderName(withoutQorReader_));
    } else {
        label2_->setText(ByLanguage<QString>(
            language_, QStringLiteral("Kartenleser anschalten und QOR einstecken"),
            ShownLiteral("Connecter le lecteur de carte et insérer QOR"),
            QStringLiteral("Connect card reader and insert QOR")));
    }
    // Must come before Describe, which decides by this label's hidden state whether to read out
    // the name.
    readerLabel_->setVisible(inUse);
    // One text row: with a reader named, the height goes from 111 to 127, label3_ from 56 to 72
    // and the button from 75 to 91.
    const int shift = inUse ? 16 : 0;
    setFixedHeight(111 + shift);
    // A reader's name can be long: the dialog widens for it, within reason,
    // and a name longer still ends in "…" rather than shrinking to nothing.
    const int natural = inUse ? std::max(label2_->fontMetrics().horizontalAdvance(label2_->text()),
                                         readerLabel_->FullWidth()) +
                                    16
                              : 0;
    // The 16 added above are the margins of 8 on both sides. A widest text of 300 gives a width of
    // 316; the 0 of the plain form clamps to 222, which undoes an earlier widening.
    setFixedWidth(std::clamp(natural, 222, 480));
    // Half of the extra width, added to the fixed starting positions and not to the current ones,
    // so repeated calls do not drift. At a width of 316 it is 47, which puts label3_ at 135 and
    // the button at 111.
    const int centring = (width() - 222) / 2;
    label3_->move(88 + centring, 56 + shift);
    abortButton_->move(64 + centring, 75 + shift);
    // Needs the new width, from which the reader label takes its own.
    FitLabels();
    Describe();
}

// The first three widths are those the constructor placed the labels with. Only the reader label
// grows with the dialog, keeping its left margin of 8 on the right as well: 206 at a width of 222,
// 464 at the limit of 480.
void TKomErr::FitLabels() {
    FitWidth(label1_, 158);
    FitWidth(label2_, 206);
    FitWidth(label3_, 22);
    readerLabel_->SetWidth(std::max(206, width() - 2 * readerLabel_->x()));
}

void TKomErr::Describe() {
    // Takes the texts from the labels, so it has to run after each change of them. It asks
    // isHidden because isVisible would also be false while the dialog itself is not shown, and it
    // uses the full name, so a shortened one is still read out whole.
    setAccessibleName(label1_->text());
    setAccessibleDescription(readerLabel_->isHidden() ? label2_->text()
                                                      : label2_->text() + QStringLiteral(": ") +
                                                            readerLabel_->FullText());
}

void TKomErr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed on each show, as ShowRequest may have changed the size while the dialog was hidden.
    CentreOn(this, ScreenArea(this));
    KeepOnScreen(this);
}
