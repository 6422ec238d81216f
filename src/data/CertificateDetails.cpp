// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CertificateDetails.h"

#include <QLibrary>

#include <stdexcept>

namespace {
using DecodeFunction = bool (*)(const std::string& der, CertificateDetails& details);

// Loaded once, on the first certificate, and kept for the rest of the run.
// The path is fixed when the program is built (VENNIK_X509_MODULE): nothing
// from outside chooses the code loaded.
DecodeFunction Decoder() {
    static const DecodeFunction decode = [] {
        QLibrary module(QStringLiteral(VENNIK_X509_MODULE));
        const auto found =
            reinterpret_cast<DecodeFunction>(module.resolve("VennikDecodeCertificate"));
        if (found == nullptr) {
            throw std::runtime_error("cannot load the certificate module: " +
                                     module.errorString().toStdString());
        }
        return found;
    }();
    return decode;
}
} // namespace

std::optional<CertificateDetails> DecodeCertificateDetails(const std::string& der) {
    CertificateDetails details;
    if (!Decoder()(der, details)) {
        return std::nullopt;
    }
    return details;
}

void PrepareCertificateDetails() {
    try {
        // No certificate: the back end is set up all the same.
        CertificateDetails details;
        Decoder()(std::string(), details);
    } catch (const std::runtime_error&) {
        // The main thread's first DecodeCertificateDetails tries again and reports it.
    }
}
