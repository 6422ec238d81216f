// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate's details in the dump: a JSON object after certificateMenu
// and a few header lines in the text, when the card's certificate parses;
// neither, and a message on standard error, when it does not.

#include "ConnectorDouble.h"
#include "DumpExitCode.h"
#include "DumpRun.h"
#include "card/CardAccess.h"
#include "data/certificate/CertificateDetails.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {
// Runs the whole dump on a connector double and checks what it prints about the card's certificate
// as JSON, text and CSV. CardWithCertificate cuts the certificate's bytes into answers keyed by
// command text, DumpOf puts that card into one named reader, calls RunDump and keeps the exit code
// and both streams, and the tests compare that text. The same path serves the demo certificate and
// bytes that do not parse, so the cases differ in the bytes and the output format.
constexpr const char* Reader = "Virtual PCD 00 00";
constexpr const char* DemoStatus =
    "C1 01 03 C2 03 31 2E 30 C3 20 44 45 20 31 32 33 2F 34 35 36 2F 37 38 39 30 31 20 42 E4 63 "
    "6B 65 72 65 69 20 4D FC 6C 6C 65 72 C4 04 00 00 00 7B C5 06 0A 1B 2C 3D 4E 5F C6 02 03 D2 "
    "D5 02 01 14 C7 03 20 25 02 C8 04 00 00 12 67 C9 04 00 00 00 3A 90 00";

// ASSERT_TRUE needs a function that returns void, so a file that does not open is reported here
// and the run goes on with an empty string, which the callers' own checks then meet.
std::string DemoCertificate() {
    QFile file(QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// A QOR card whose certificate file holds der, read in blocks of 256 bytes
// as the read sequence asks for them.
DoubleCard CardWithCertificate(const std::string& der) {
    DoubleCard card = TableCard();
    card.byCommand[CardAccess::SelectQorCommand] = "90 00";
    card.byCommand["00 CA 01 F1 00"] = DemoStatus;
    card.byCommand["00 A4 00 0C 02 11 10"] = "90 00";
    // A certificate of 600 bytes gives three answers: 00 B0 00 00 00, 00 B0 01 00 00 and, for the
    // last 88 bytes, 00 B0 02 00 58. Empty bytes give no read answer.
    for (std::size_t offset = 0; offset < der.size(); offset += 256) {
        const std::size_t length = std::min<std::size_t>(256, der.size() - offset);
        char command[32];
        // Length byte 00 asks for 256 bytes, a number one byte cannot hold. The first block is
        // keyed with 00 whatever its size, so the 12 bytes of the tests below stand under 00 B0 00
        // 00 00 and not under 00 B0 00 00 0C.
        std::snprintf(
            command, sizeof command, "00 B0 %02X %02X %02X", static_cast<unsigned>(offset >> 8),
            static_cast<unsigned>(offset & 0xFF),
            static_cast<unsigned>(offset == 0 || der.size() - offset >= 256 ? 0 : length));
        std::string answer;
        for (std::size_t i = offset; i < offset + length; ++i) {
            char hex[4];
            // The cast keeps bytes from 80 up at two digits; a signed char would print 82 as
            // FFFFFF82, and hex has room for two digits, a space and the terminator.
            std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(der[i]));
            answer += hex;
        }
        card.byCommand[command] = answer + "90 00";
    }
    return card;
}

struct DumpOutput {
    int exitCode;
    std::string out;
    std::string err;
};

DumpOutput DumpOf(const std::string& der, bool json, bool csv = false) {
    auto connector = std::make_unique<ConnectorDouble>();
    connector->readers = {Reader};
    connector->cards[0] = CardWithCertificate(der);
    DumpOptions options;
    options.json = json;
    options.csv = csv;
    options.lang = "en";
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunDump(options, std::move(connector), out, err);
    return {exitCode, out.str(), err.str()};
}

TEST(CertificateDump, JsonObjectWithTheDetailsInItsOrder) {
    const std::string der = DemoCertificate();
    const std::optional<CertificateDetails> details = DecodeCertificateDetails(der);
    ASSERT_TRUE(details.has_value());
    const DumpOutput run = DumpOf(der, true);
    ASSERT_EQ(run.exitCode, DumpExit::Read) << run.err;
    EXPECT_EQ(run.err, "");

    // The order is checked on the written text, as QJsonObject sorts its keys. Each key is sought
    // from the start with its quotes, so certificateMenu does not pass for certificate.
    std::size_t last = run.out.find("\"certificateMenu\"");
    ASSERT_NE(last, std::string::npos);
    for (const char* key :
         {"\"certificate\"", "\"subject\"", "\"issuer\"", "\"serial\"", "\"notBefore\"",
          "\"notAfter\"", "\"keyAlgorithm\"", "\"keyBits\"", "\"sha256\"", "\"nodes\""}) {
        const std::size_t at = run.out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " out of order";
        last = at;
    }
    const QJsonObject certificate = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                                        .object()["certificate"]
                                        .toObject();
    // Eight is the keys from subject to sha256; one more would pass the order check above but not
    // this.
    EXPECT_EQ(certificate.size(), 8);
    EXPECT_EQ(certificate["subject"].toString(), details->subject);
    EXPECT_EQ(certificate["issuer"].toString(), details->issuer);
    EXPECT_EQ(certificate["serial"].toString(), details->serial);
    EXPECT_EQ(certificate["notBefore"].toString(), "2026-12-15T15:24:56Z");
    EXPECT_EQ(certificate["notAfter"].toString(), "2046-12-10T15:24:56Z");
    EXPECT_EQ(certificate["keyAlgorithm"].toString(), "RSA");
    EXPECT_TRUE(certificate["keyBits"].isDouble());
    EXPECT_EQ(certificate["keyBits"].toInt(), 2048);
    EXPECT_EQ(certificate["sha256"].toString(), details->sha256);
}

TEST(CertificateDump, HeaderLinesInTheText) {
    const DumpOutput run = DumpOf(DemoCertificate(), false);
    ASSERT_EQ(run.exitCode, DumpExit::Read) << run.err;
    // Sought as one block, so a line put between these, or between the digest and the blank line,
    // fails.
    const std::string expected =
        "Certificate menu: shown\n"
        "Certificate subject: C=DE, ST=Bayern, L=Muenchen, O=Vennik Demo Kassen GmbH, "
        "OU=QOR Demo Module, CN=QOR Demo Card 0000123, serialNumber=DE0A1B2C3D\n"
        "Certificate issuer: C=DE, ST=Bayern, L=Muenchen, O=Vennik Demo Kassen GmbH, "
        "OU=QOR Demo Module, CN=QOR Demo Card 0000123, serialNumber=DE0A1B2C3D\n"
        "Certificate valid: 2026-12-15T15:24:56Z to 2046-12-10T15:24:56Z\n"
        "Certificate key: RSA 2048 bits\n"
        "Certificate SHA-256: ecd6147f9b2b13963934211ebb2b8dee00e295a2647395aee35ccafd8cff26b5\n"
        "\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

// The two length bytes 00 08 plus the four header bytes make the 12, so the read itself completes
// and it is the decoding that fails.
TEST(CertificateDump, UnreadableCertificateLeavesTheDetailsOutAndSaysSo) {
    // The header announces 12 bytes; they are no certificate.
    const std::string garbage = {'\x30', '\x82', '\x00', '\x08', 'n', 'o',
                                 't',    ' ',    'X',    '5',    '0', '9'};
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json);
        const DumpOutput run = DumpOf(garbage, json);
        EXPECT_EQ(run.exitCode, DumpExit::Read);
        EXPECT_EQ(run.err, "vennik-dump: the card's certificate cannot be decoded\n");
        EXPECT_EQ(run.out.find("\"certificate\""), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Certificate subject"), std::string::npos) << run.out;
        // Shows that the rest of the dump was still printed; the two checks before it would also
        // hold for empty output.
        EXPECT_NE(run.out.find(json ? "\"certificateMenu\": true" : "Certificate menu: shown"),
                  std::string::npos)
            << run.out;
    }
}

// The months' CSV shows no certificate, so its details are not decoded and
// an unreadable certificate is no concern of it.
TEST(CertificateDump, CsvLeavesTheCertificateAlone) {
    const std::string garbage = {'\x30', '\x82', '\x00', '\x08', 'n', 'o',
                                 't',    ' ',    'X',    '5',    '0', '9'};
    const DumpOutput run = DumpOf(garbage, false, true);
    EXPECT_EQ(run.exitCode, DumpExit::Read);
    // This card books no month: that is the only word.
    EXPECT_EQ(run.err, "vennik-dump: the card lists no booked month\n");
    // rfind from position 0 looks at the start alone, so this means the output begins with the CSV
    // header.
    EXPECT_EQ(run.out.rfind("month,", 0), 0u) << run.out;
}

} // namespace
