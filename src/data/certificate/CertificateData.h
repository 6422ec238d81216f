// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/certificate: the card's certificate: read from the card, its details
// from the x509 module, saved to files.
//
// The certificate and key readers of the read sequence: the public key of
// key 1 into PublicKey, the certificate into CertificateHex,
// CertificateBase64 and the main window's CertificateBytes.

#include "card/CardAccess.h"
#include "card/CertificateHeader.h"
#include "data/store/CardData.h"

#include <cstddef>
#include <string>

// The most certificate bytes a card read keeps: as many as a read can reach,
// so a certificate is kept whole or not at all.
inline constexpr std::size_t CertificateBufferSize = ReadableCertificateBytes;

// Reads the certificate and appends its bytes (each character one byte) to
// certificateBytes; a failed or refused read, a file that ends early included,
// stores empty texts and appends nothing; CertificateLeftOut says why when the
// size the header states was not reached. Always true.
bool ReadCertificateData(CardAccess& card, CardData& data, std::string& certificateBytes);

// Exports key 1 into PublicKey as part 1 directly followed by part 2. False
// when the export did not succeed; PublicKey keeps its text then.
bool ReadPublicKey(CardAccess& card, CardData& data);
