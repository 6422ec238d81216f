// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/certificate/CertificateDetails.h"

#include "card/CertificateHeader.h"
#include "data/store/ModuleFiles.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {
using DecodeFunction = bool (*)(const std::string& der, CertificateDetails& details);
using PrepareFunction = void (*)();

// Loaded once, on the first certificate, and kept for the rest of the run.
DecodeFunction Decoder() {
    static const DecodeFunction decode = reinterpret_cast<DecodeFunction>(
        ModuleSymbol(VENNIK_X509_MODULE, "VennikDecodeCertificate", "certificate"));
    return decode;
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString HexDigest(const std::string& bytes, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(Bytes(bytes), algorithm).toHex());
}
} // namespace

std::string DelimitedCertificate(const std::string& der) {
    const std::optional<CertificateSize> size = CertificateSizeOf(der);
    return size ? der.substr(0, size->total) : der;
}

QString CertificatePem(const std::string& der) {
    const QByteArray base64 = Bytes(DelimitedCertificate(der)).toBase64();
    QString pem = QStringLiteral("-----BEGIN CERTIFICATE-----\n");
    for (qsizetype line = 0; line < base64.size(); line += 64) {
        pem += QString::fromLatin1(base64.mid(line, 64)) + QLatin1Char('\n');
    }
    return pem + QStringLiteral("-----END CERTIFICATE-----\n");
}

CertificateDetails CertificateBytesDetails(const std::string& der) {
    const std::string certificate = DelimitedCertificate(der);
    CertificateDetails details;
    details.sha256 = HexDigest(certificate, QCryptographicHash::Sha256);
    details.sha1 = HexDigest(certificate, QCryptographicHash::Sha1);
    details.pem = CertificatePem(certificate);
    return details;
}

std::optional<CertificateDetails> DecodeCertificateDetails(const std::string& der) {
    CertificateDetails details;
    if (!Decoder()(DelimitedCertificate(der), details)) {
        return std::nullopt;
    }
    // The fingerprints and the PEM text are of the card's own bytes: the
    // library's encoding of what it decoded may differ, or be empty.
    const CertificateDetails bytes = CertificateBytesDetails(der);
    details.sha256 = bytes.sha256;
    details.sha1 = bytes.sha1;
    details.pem = bytes.pem;
    return details;
}

void PrepareCertificateDetails() {
    try {
        reinterpret_cast<PrepareFunction>(
            ModuleSymbol(VENNIK_X509_MODULE, "VennikPrepareCertificates", "certificate"))();
    } catch (const std::runtime_error&) {
        // The main thread's first DecodeCertificateDetails tries again and reports it.
    }
}
