// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The communication-error dialog: shown when no usable card is found. Its
// close box only hides it; its abort button ends the program.

#include "app/look/ElidedLabel.h"
#include "util/Language.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class TKomErr : public QDialog {
    Q_OBJECT
public:
    // mainWindow owns the dialog, which stays above it; it is not modal.
    explicit TKomErr(QWidget* mainWindow);

    void AbortButtonClick();
    void SetLanguage(Language language);
    // Says that another program holds the card in reader (Windows-1252),
    // naming the reader, instead of asking for a reader and a card; an
    // empty reader asks again. A name too long even for the widened dialog
    // ends in "…".
    void SetCardInUse(const std::string& reader);
    // Says that the reader chosen (Windows-1252) holds no QOR card, naming
    // it, unless a card in use is named; an empty reader asks again.
    void SetReaderWithoutQor(const std::string& reader);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    ElidedLabel* ReaderLabel() const { return readerLabel_; }
    QPushButton* AbortButton() const { return abortButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitLabels();
    void ShowRequest();
    // A screen reader names the dialog by its title line and reads the
    // request below as its description.
    void Describe();

    Language language_ = Language::German;
    std::string inUseReader_;
    std::string withoutQorReader_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    ElidedLabel* readerLabel_;
    QPushButton* abortButton_;
};
