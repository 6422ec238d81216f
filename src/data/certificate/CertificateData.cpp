// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/certificate/CertificateData.h"

#include "card/CertificateCard.h"
#include "util/Conversions.h"

#include <cstdint>
#include <vector>

bool ReadCertificateData(CardAccess& card, CardData& data, std::string& certificateBytes) {
    std::vector<std::uint8_t> buffer(CertificateBufferSize);
    std::int32_t count = 0;
    std::optional<CertificateShortfall> shortfall;
    // On failure the count is forced to 0, so whatever the buffer holds is ignored and the texts
    // of an earlier certificate are replaced by empty ones.
    if (ReadCertificate(card, buffer.data(), static_cast<std::int32_t>(buffer.size()), &count,
                        &shortfall) != 0) {
        count = 0;
    }
    // Stored on success as well, so a reason left by an earlier read does not linger.
    data.CertificateLeftOut = shortfall;
    const std::string bytes(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<std::size_t>(count));
    data.CertificateHex = BytesToHex(bytes);
    // Appended, while the two texts are replaced: bytes the caller already has stay in front.
    certificateBytes += bytes;
    data.CertificateBase64 = Base64Encode(bytes);
    return true;
}

bool ReadPublicKey(CardAccess& card, CardData& data) {
    const char* keyText = nullptr;
    if (ExportKey(card, 1, &keyText) != 0) {
        return false;
    }
    std::string key = StripSpaces(keyText);
    // Only the first line feed and the first carriage return are removed: "AB\r\nCD" becomes
    // "AB\rCD" and then "ABCD", while further line breaks would stay in the key.
    if (const auto lineFeed = key.find('\n'); lineFeed != std::string::npos) {
        key.erase(lineFeed, 1);
    }
    if (const auto carriageReturn = key.find('\r'); carriageReturn != std::string::npos) {
        key.erase(carriageReturn, 1);
    }
    data.PublicKey = key;
    return true;
}
