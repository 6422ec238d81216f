#pragma once
// The communication-error dialog: shown when no usable card is found. Its
// close box only hides it; its abort button ends the program.

#include "util/Language.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TKomErr : public QDialog {
    Q_OBJECT
public:
    // mainWindow owns the dialog, which stays above it; it is not modal.
    explicit TKomErr(QWidget* mainWindow);

    void AbortButtonClick();
    void SetLanguage(Language language);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QPushButton* AbortButton() const { return abortButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitLabels();

    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QPushButton* abortButton_;
};
