// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimTestCard.h"

#include <QByteArray>

// Supplies the simulator tests with one shared profile and a short way to question a card.
// TestProfileJson embeds the bytes of TestCertificate as Base64, so a test can hold the card's
// answer against the same function. Ask parses a hex command, lets the card answer and writes the
// answer as hex.
Bytes TestCertificate() {
    Bytes bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 256);
    }
    return bytes;
}

std::string TestProfileJson(bool withCountry) {
    const Bytes cert = TestCertificate();
    const QByteArray base64 =
        QByteArray(reinterpret_cast<const char*>(cert.data()), static_cast<qsizetype>(cert.size()))
            .toBase64();
    // The months stand out of order on purpose. Counted from the earliest, 2008-11, they lie at
    // distances 2, 0 and 1, and the card lists them as 02 00 01.
    return std::string(R"({
  "status": {
    "lifeCycle": "05", "version": "1.0", "taxPayerId": "Müller",
    "moduleNumber": "FF FF FF FF", "serialNumber": "0A 1B", "currencyCode": "03 D2",)") +
           (withCountry ? R"("countryCode": "01 14",)" : "") + R"(
    "lastMonth": "2012-05", "transactionSeq": 256, "reportSeq": "07"
  },
  "hashLength": 32,
  "cryptoAlgorithms": ["01", "02 03", "04"],
  "months": [
    {"month": "2009-01", "state": "03", "taxPayerId": "AB", "moduleNumber": "01",
     "lastDailyClosing": "04", "lastSeq": "30",
     "vat": [{"container": 1, "turnover": "0250", "rate": "2000"},
             {"container": 2, "turnover": "9", "rate": "07"}]},
    {"month": "2008-11", "state": "03", "taxPayerId": "AB", "moduleNumber": "01",
     "lastDailyClosing": "02", "firstSeq": "10", "lastSeq": "20", "lastTransaction": "21",
     "vat": [{"container": 3, "turnover": "01234", "negativeTurnover": "-5", "rate": "07",
              "overflow": true, "rateChange": true}],
     "agency": {"turnover": "12", "transactions": ""},
     "training": {"turnover": "-1", "transactions": "05", "overflow": true}},
    {"month": "2008-12", "state": "03", "taxPayerId": "AB", "moduleNumber": "01",
     "lastDailyClosing": "03",
     "vat": [{"container": 1, "turnover": "0100", "rate": "1900"}]}
  ],
  "certificate": {"base64": ")" +
           base64.toStdString() + R"("},
  "keys": {"1": {"part1": "01 02", "part2": "03"}, "14": {"part1": "0E", "part2": "0E"},
           "15": {"part1": "0F", "part2": "0F"}, "25": {"part1": "19", "part2": "19"}}
})";
}

std::string Ask(VirtualCard& card, const std::string& commandHex) {
    // The parse result is used unchecked, so the command must be valid hex.
    return HexText(card.Answer(*ParseHexBytes(commandHex)));
}
