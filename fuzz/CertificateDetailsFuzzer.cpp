// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeCertificateDetails on any bytes as the card's certificate: libcrypto
// gets them exactly as the card sent them, and the fingerprints are those of
// these bytes.

#include "FuzzCheck.h"
#include "data/certificate/CertificateDetails.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
bool Matches(const QString& text, const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string der(reinterpret_cast<const char*>(data), size);
    const std::optional<CertificateDetails> details = DecodeCertificateDetails(der);
    if (!details) {
        return 0;
    }
    FUZZ_CHECK(Matches(details->sha256, "^[0-9a-f]{64}$"));
    FUZZ_CHECK(Matches(details->sha1, "^[0-9a-f]{40}$"));
    FUZZ_CHECK(Matches(details->serial, "^[0-9a-f]*$"));
    FUZZ_CHECK(Matches(details->notBefore, "^(|\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)$"));
    FUZZ_CHECK(Matches(details->notAfter, "^(|\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)$"));
    FUZZ_CHECK(Matches(details->keyAlgorithm, "^(RSA|DSA|EC|unknown)$"));
    FUZZ_CHECK(details->keyBits >= 0);
    FUZZ_CHECK(details->keyAlgorithm != QStringLiteral("unknown") || details->keyBits == 0);
    // The fingerprints and the PEM text are of the input's own bytes as its
    // header delimits them, never of the library's encoding of them.
    const QByteArray certificate = QByteArray::fromStdString(DelimitedCertificate(der));
    FUZZ_CHECK(details->sha256 ==
               QString::fromLatin1(
                   QCryptographicHash::hash(certificate, QCryptographicHash::Sha256).toHex()));
    FUZZ_CHECK(details->sha1 ==
               QString::fromLatin1(
                   QCryptographicHash::hash(certificate, QCryptographicHash::Sha1).toHex()));
    QString body = details->pem;
    FUZZ_CHECK(body.startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----\n")));
    FUZZ_CHECK(body.endsWith(QStringLiteral("-----END CERTIFICATE-----\n")));
    body.remove(QStringLiteral("-----BEGIN CERTIFICATE-----\n"))
        .remove(QStringLiteral("-----END CERTIFICATE-----\n"));
    FUZZ_CHECK(QByteArray::fromBase64(body.toLatin1()) == certificate);
    return 0;
}
