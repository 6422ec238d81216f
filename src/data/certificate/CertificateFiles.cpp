// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/certificate/CertificateFiles.h"

#include <algorithm>

namespace {

// Builds the proposed name from the serial number or a fixed stem, the form choosing the ending.
// Comparing ranges directly keeps the test independent of the locale, which std::isalnum would
// not.
bool IsPlainAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

QString ProposedCertificateFileName(const std::string& serialNumber, CertificateFileForm form) {
    constexpr std::size_t LongestSerialNumber = 64;
    const bool plain =
        !serialNumber.empty() && serialNumber.size() <= LongestSerialNumber &&
        std::all_of(serialNumber.begin(), serialNumber.end(), IsPlainAsciiAlphanumeric);
    // Only ASCII gets here, so fromLatin1 loses nothing: "AB12" as Base64 becomes
    // "AB12-base64.crt".
    const QString stem =
        plain ? QString::fromLatin1(serialNumber.c_str()) : QStringLiteral("certificate");
    return stem + (form == CertificateFileForm::Base64 ? QStringLiteral("-base64.crt")
                                                       : QStringLiteral(".crt"));
}
