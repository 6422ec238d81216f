// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a user wants to know of the card's certificate: whose it is, who
// issued it, how long it is valid, its key and fingerprints. Decoded by
// OpenSSL's libcrypto, so the X.509 parsing is a maintained library's, never
// ours, in the x509 module that the first call loads (src/modules/x509). The
// bytes come from the card: any input is allowed.

#include <QString>

#include <optional>
#include <string>

struct CertificateDetails {
    // Distinguished names as "C=DE, O=Example, CN=Name": the usual attributes
    // from country down to the common name, then any others.
    QString subject;
    QString issuer;
    // Lower-case hexadecimal digits without separators.
    QString serial;
    // ISO 8601 in UTC, "2026-12-15T15:24:56Z".
    QString notBefore;
    QString notAfter;
    // "RSA", "DSA", "EC" (keyBits the curve's field size), or "unknown" with
    // keyBits 0 for any other key and one the library cannot read.
    QString keyAlgorithm;
    int keyBits = 0;
    // Of the card's own bytes, never of the library's encoding: lower-case
    // hexadecimal digits without separators, and the PEM text.
    QString sha256;
    QString sha1;
    QString pem;
};

// The DER certificate at the start of der (each character one byte) as its
// header delimits it (CertificateSizeOf): the bytes the details are decoded
// from and the fingerprints are taken of.
std::string DelimitedCertificate(const std::string& der);

// The PEM text of the certificate at the start of der: its delimited bytes
// in Base64.
QString CertificatePem(const std::string& der);

// What is known of der's delimited bytes without decoding them: the
// fingerprints and the PEM text, every other field empty.
CertificateDetails CertificateBytesDetails(const std::string& der);

// The details of the DER certificate at the start of der (each character one
// byte); nothing when der holds no certificate the library can read. Throws
// std::runtime_error naming the module's path and the loader's reason when
// the module cannot be loaded: a broken installation is not a certificate
// the library cannot read.
std::optional<CertificateDetails> DecodeCertificateDetails(const std::string& der);

// Loads the module and lets it make ready what its first certificate needs
// (libcrypto), so that a later DecodeCertificateDetails does not wait for
// them; for a worker thread while the card is read. A module that cannot be loaded is left for
// DecodeCertificateDetails to report.
void PrepareCertificateDetails();
