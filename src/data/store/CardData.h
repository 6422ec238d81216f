// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/store: what the programs keep and where: the one store of the card's
// read data, file writing, where the modules lie, the interface language.
//
// The one store of what was read from the card, held as Windows-1252 display
// text. The readers write whole fields; the element tree shows them by
// reference. Whoever owns the main window's model owns the one instance and
// hands it to the readers.

#include "card/CertificateCard.h"

#include <optional>
#include <string>

struct CardData {
    std::string SerialNumber;
    std::string LifeCycle;
    std::string Version;
    std::string CurrencyCode;
    std::string CountryCode;
    std::string TaxPayerId;
    std::string ModuleNumber;
    std::string CertificateHex;
    std::string HashLength;
    std::string CryptoAlgorithms;
    std::string FirstMonth;
    std::string LastMonth;
    std::string TransactionSeq;
    std::string ReportSeq;
    std::string PublicKey;
    std::string CertificateBase64;
    // Why the certificate read kept nothing, when the size its header states
    // was not reached: the audit record says so where the certificate would be.
    std::optional<CertificateShortfall> CertificateLeftOut;
    // Every response GetData received, the empty text after a failed exchange.
    std::string LastResponse;
};

// Shown where a card offers no such data object; German in every language.
inline constexpr const char* NotImplemented = "nicht implementiert";

// Puts every store field to its state before a card is read: CountryCode,
// HashLength and CryptoAlgorithms to NotImplemented, the others empty
// (CertificateLeftOut none).
// LastResponse keeps its text.
void ClearCardData(CardData& data);
