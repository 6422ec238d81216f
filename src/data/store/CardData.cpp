// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/store/CardData.h"

// Resets the store field by field, so that values of the previous card do not mix with the next
// read; a field added to CardData keeps its old value unless it is also reset here.
void ClearCardData(CardData& data) {
    data.SerialNumber.clear();
    data.LifeCycle.clear();
    data.Version.clear();
    data.CurrencyCode.clear();
    data.CountryCode = NotImplemented;
    data.TaxPayerId.clear();
    data.ModuleNumber.clear();
    data.FirstMonth.clear();
    data.LastMonth.clear();
    data.TransactionSeq.clear();
    data.ReportSeq.clear();
    data.PublicKey.clear();
    data.CertificateHex.clear();
    data.CertificateBase64.clear();
    data.CertificateLeftOut.reset();
    data.CryptoAlgorithms = NotImplemented;
    data.HashLength = NotImplemented;
}
