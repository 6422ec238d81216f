// SPDX-License-Identifier: GPL-3.0-or-later
// modules/x509: the loadable module that decodes the certificate.
//
// The module that decodes the card's certificate with Qt's X.509 support
// (QSslCertificate, in QtNetwork). The viewer and vennik-dump load it on
// first use (data/certificate/CertificateDetails.cpp) rather than link it: QtNetwork
// brings ten libraries (Kerberos, GSSAPI, libproxy and theirs) whose loading
// every start of the viewer would pay for a window most runs never open.

#include "data/certificate/CertificateDetails.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QSslCertificate>
#include <QSslKey>

#include <algorithm>
#include <array>

namespace {

// QSslCertificate gives the attributes of a name but not their order in the
// certificate; this is the order in which names are usually written, from
// the country down to the person.
constexpr std::array UsualOrder = {"C",  "ST", "L",  "street",       "O",
                                   "OU", "CN", "GN", "serialNumber", "emailAddress"};

// Backslashes before the characters that would end a value, as RFC 4514
// writes them, so a value holding a comma stays one value.
QString EscapedValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (QStringLiteral(",+\"\\<>;").contains(c)) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

QString NameText(const QSslCertificate& certificate, bool subject) {
    QByteArrayList attributes =
        subject ? certificate.subjectInfoAttributes() : certificate.issuerInfoAttributes();
    const auto rank = [](const QByteArray& attribute) {
        const auto* found = std::find(UsualOrder.begin(), UsualOrder.end(), attribute);
        return static_cast<int>(found - UsualOrder.begin());
    };
    std::stable_sort(attributes.begin(), attributes.end(),
                     [&](const QByteArray& a, const QByteArray& b) { return rank(a) < rank(b); });
    QStringList parts;
    for (const QByteArray& attribute : attributes) {
        const QStringList values =
            subject ? certificate.subjectInfo(attribute) : certificate.issuerInfo(attribute);
        for (const QString& value : values) {
            parts << QString::fromLatin1(attribute) + QLatin1Char('=') + EscapedValue(value);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString UtcText(const QDateTime& moment) {
    return moment.isValid() ? moment.toUTC().toString(Qt::ISODate) : QString();
}

QString AlgorithmName(QSsl::KeyAlgorithm algorithm) {
    switch (algorithm) {
    case QSsl::Rsa:
        return QStringLiteral("RSA");
    case QSsl::Dsa:
        return QStringLiteral("DSA");
    case QSsl::Ec:
        return QStringLiteral("EC");
    case QSsl::Dh:
        return QStringLiteral("DH");
    case QSsl::Opaque:
        break;
    }
    return QStringLiteral("unknown");
}

// Qt 6.4's OpenSSL backend reads a key it could not decode through a null
// pointer (QSslCertificate::publicKey of a certificate whose key bytes are
// no key): the key is asked for only when the library's own printout of the
// certificate shows it. Other backends print nothing here and decode safely.
bool KeyDecodes(const QSslCertificate& certificate) {
    return !certificate.toText().contains(QLatin1String("Unable to load Public Key"));
}

} // namespace

// What DecodeCertificateDetails calls: true and details filled when der
// starts with a certificate the library reads, all but the fingerprints and
// the PEM text, which the caller takes of the card's bytes. Both sides are built by the
// same compiler against the same Qt, so C++ types may cross.
extern "C" Q_DECL_EXPORT bool VennikDecodeCertificate(const std::string& der,
                                                      CertificateDetails& details) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(
        QByteArray(der.data(), static_cast<qsizetype>(der.size())), QSsl::Der);
    if (certificates.isEmpty() || certificates.constFirst().isNull()) {
        return false;
    }
    const QSslCertificate& certificate = certificates.constFirst();
    details.subject = NameText(certificate, true);
    details.issuer = NameText(certificate, false);
    details.serial =
        QString::fromLatin1(certificate.serialNumber()).remove(QLatin1Char(':')).toLower();
    details.notBefore = UtcText(certificate.effectiveDate());
    details.notAfter = UtcText(certificate.expiryDate());
    const QSslKey key = KeyDecodes(certificate) ? certificate.publicKey() : QSslKey();
    details.keyAlgorithm =
        key.isNull() ? QStringLiteral("unknown") : AlgorithmName(key.algorithm());
    details.keyBits = key.isNull() || key.algorithm() == QSsl::Opaque ? 0 : key.length();
    return true;
}
