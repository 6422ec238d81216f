// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/certificate: the certificate's menu, its window and its save dialogs.
//
// The viewer's own window for the card's certificate, for a desktop that has
// nothing to open Temp.crt with: whose it is, who issued it, how long it is
// valid, its key, fingerprints and PEM text, and a button that copies all of
// it. Not modal, like every window of the program.

#include "data/certificate/CertificateDetails.h"
#include "util/Language.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CertificateWindow : public QDialog {
    Q_OBJECT
public:
    explicit CertificateWindow(QWidget* parent);

    // Shows the details of the DER bytes in language, or that they cannot
    // be read.
    void ShowCertificate(const std::string& der, Language language);
    // What the copy button puts on the clipboard: the lines shown, then the PEM text.
    QString Text() const;

    QPushButton* CopyButton() const { return copy_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* details_;
    QPlainTextEdit* pem_;
    QPushButton* copy_;
};

// The details as lines "label: value" in language, one line each: control
// characters in a value are written as \xNN.
QString CertificateDetailLines(const CertificateDetails& details, Language language);
