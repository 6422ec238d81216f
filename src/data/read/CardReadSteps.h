// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of the read sequence that the certificate, key and report units
// supply. A step left empty is not run: the read goes on as if the card had
// nothing for it, and nothing it would store is invented.

#include "data/store/CardData.h"

#include <functional>
#include <string>

class CardView;

struct CardReadSteps {
    // ReadPublicKey; its result is not consulted.
    std::function<bool(CardView& view)> ReadPublicKey;
    // ReadCertificateData: CertificateHex, CertificateBase64, CertificateBytes.
    std::function<void(CardView& view)> ReadCertificateData;
    // ReadMonthReport over three-byte months; on success appends "\r" and the
    // decoded report to report.
    std::function<void(CardData& data, const std::string& firstMonth, const std::string& lastMonth,
                       std::string& report)>
        ReadMonthReport;
};
