// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/certificate/CertificateWindow.h"

#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessKeyCaption.h"
#include "app/look/ShownText.h"
#include "util/ControlEscapes.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// Fingerprints as certificate viewers show them: upper-case pairs, colons between.
QString Grouped(const QString& hex) {
    // mid() stops at the end of the text, so an odd last digit forms a group of its own: "0a1b2"
    // gives "0A:1B:2", and empty input gives an empty string.
    QStringList pairs;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        pairs << hex.mid(i, 2).toUpper();
    }
    return pairs.join(QLatin1Char(':'));
}

// A value kept on its row: a line break or other control character of the
// certificate's shows as \xNN rather than start a row of its own.
QString OnItsRow(const QString& value) {
    // Both conversions use UTF-8, so EscapeControls works on bytes rather than on QChars.
    return QString::fromStdString(EscapeControls(value.toStdString()));
}

// Needs only the two digests, so it serves a decoded certificate and unreadable bytes alike.
QStringList FingerprintLines(const CertificateDetails& details, Language language) {
    return {ShownLiteral(language, "SHA-256-Fingerabdruck", "Empreinte SHA-256",
                         "SHA-256 fingerprint") +
                QStringLiteral(": ") + Grouped(details.sha256),
            ShownLiteral(language, "SHA-1-Fingerabdruck", "Empreinte SHA-1", "SHA-1 fingerprint") +
                QStringLiteral(": ") + Grouped(details.sha1)};
}
} // namespace

QString CertificateDetailLines(const CertificateDetails& details, Language language) {
    // A key size of zero or less counts as unknown and leaves the algorithm alone; "RSA" with 2048
    // gives "RSA, 2048 bit".
    const QString key = details.keyBits > 0
                            ? details.keyAlgorithm + QStringLiteral(", %1 bit").arg(details.keyBits)
                            : details.keyAlgorithm;
    const std::pair<QString, QString> rows[] = {
        {ShownLiteral(language, "Inhaber", "Titulaire", "Subject"), details.subject},
        {ShownLiteral(language, "Aussteller", "Émetteur", "Issuer"), details.issuer},
        {ShownLiteral(language, "Seriennummer", "Numéro de série", "Serial number"),
         Grouped(details.serial)},
        {ShownLiteral(language, "Gültig ab", "Valide du", "Valid from"), details.notBefore},
        {ShownLiteral(language, "Gültig bis", "Valide jusqu'au", "Valid until"), details.notAfter},
        {ShownLiteral(language, "Öffentlicher Schlüssel", "Clé publique", "Public key"), key},
    };
    QStringList lines;
    for (const auto& [label, value] : rows) {
        // Only the value is escaped, as the labels are the program's own. Line breaks in the
        // joined text therefore come from the join alone, one between rows.
        lines << label + QStringLiteral(": ") + OnItsRow(value);
    }
    return (lines + FingerprintLines(details, language)).join(QLatin1Char('\n'));
}

CertificateWindow::CertificateWindow(QWidget* parent)
    : QDialog(parent), details_(new QLabel(this)), pem_(new QPlainTextEdit(this)),
      copy_(new QPushButton(this)) {
    setObjectName(QStringLiteral("CertificateWindow"));
    setModal(false);
    details_->setObjectName(QStringLiteral("Details"));
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Left to itself a QLabel guesses the format, and a certificate name that looks like HTML
    // would be rendered instead of shown as written.
    details_->setTextFormat(Qt::PlainText);
    details_->setWordWrap(true);
    pem_->setObjectName(QStringLiteral("Pem"));
    pem_->setReadOnly(true);
    pem_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    copy_->setObjectName(QStringLiteral("Copy"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role triggers neither accepted nor rejected, so copying leaves the window open.
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    // Runs after the copy button was added, so that it is measured along with the Close button.
    for (QAbstractButton* button : buttons->buttons()) {
        MeasureCaptionAsDrawn(*button);
    }
    // Close has the reject role and so arrives here. Hiding keeps the window and its widgets for
    // the next ShowCertificate.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Text()); });
    // Ctrl+W closes it as Escape does.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details_);
    // The stretch gives the PEM text all spare height, while the details keep what their lines
    // need.
    layout->addWidget(pem_, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

// The window is reused, so each call sets its texts again, in the language given. There are three
// outcomes: decoded details, unreadable bytes shown by fingerprint and PEM, and no bytes at all,
// which leaves just the failure line.
void CertificateWindow::ShowCertificate(const std::string& der, Language language) {
    setWindowTitle(ShownLiteral(language, "Zertifikat", "Certificat", "Certificate"));
    copy_->setText(ShownLiteral(language, "&Kopieren", "&Copier", "Co&py"));
    pem_->setAccessibleName(ShownLiteral(language, "Zertifikat im PEM-Format",
                                         "Certificat au format PEM", "Certificate in PEM format"));
    // Stays empty both when the decoder returns nothing and when it throws; the branches below
    // test only this.
    std::optional<CertificateDetails> details;
    // The message for a decoder that returns nothing; a thrown error replaces it with its own
    // text.
    QString failure = ShownLiteral(language, "Das Zertifikat der Karte ist nicht lesbar.",
                                   "Le certificat de la carte est illisible.",
                                   "The card's certificate cannot be read.");
    try {
        details = DecodeCertificateDetails(der);
    } catch (const std::runtime_error& error) {
        // A broken installation: the reason, and what the bytes themselves give.
        failure = QString::fromStdString(error.what());
    }
    if (details) {
        details_->setText(CertificateDetailLines(*details, language));
        pem_->setPlainText(details->pem);
    } else if (!der.empty()) {
        // Bytes the library cannot read are still the card's: their
        // fingerprints and PEM text stay.
        const CertificateDetails bytes = CertificateBytesDetails(der);
        // The failure is escaped too, so an error text with line breaks still takes one row above
        // the two fingerprints.
        details_->setText(
            (QStringList{OnItsRow(failure)} + FingerprintLines(bytes, language)).join('\n'));
        pem_->setPlainText(bytes.pem);
    } else {
        details_->setText(failure);
        // Removes the PEM text of a certificate shown earlier, which would otherwise stand beneath
        // the failure message and be copied with it.
        pem_->clear();
    }
    // Decided anew on each call, so a box hidden for an empty certificate comes back with the next
    // one that has PEM text.
    pem_->setVisible(!pem_->toPlainText().isEmpty());
    show();
    // The window is not modal and may already be open behind the main window, where show() alone
    // would change nothing visible.
    raise();
    activateWindow();
}

// Centred over the main window first, as a dialog is; then moved, and made
// smaller where it must, so that its buttons lie on the screen.
void CertificateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; the place the user gave it is then left alone.
    if (!event->spontaneous()) {
        KeepOnScreen(this);
    }
}

QString CertificateWindow::Text() const {
    // Read from the widgets rather than from stored details, so the clipboard gets what the window
    // shows. Without PEM text the separating line break is left out too.
    const QString pem = pem_->toPlainText();
    return pem.isEmpty() ? details_->text() : details_->text() + QLatin1Char('\n') + pem;
}
