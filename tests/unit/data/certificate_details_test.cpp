// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate's details as QSslCertificate decodes them, checked against
// what the openssl program says of the same DER file, and inputs that are no
// certificate.

#include "data/certificate/CertificateDetails.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString DemoCertificate = QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der");

std::string ReadDer(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// What `openssl x509 -inform DER -noout <options>` prints of the demo certificate.
QString OpenSslOutput(const QStringList& options) {
    QProcess openssl;
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  QStringList{"x509", "-inform", "DER", "-noout", "-in", DemoCertificate} +
                      options);
    EXPECT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return QString::fromUtf8(openssl.readAllStandardOutput());
}

// openssl's one line for options, without its "name=".
QString OpenSsl(const QStringList& options) {
    const QString line = OpenSslOutput(options).trimmed();
    return line.mid(line.indexOf('=') + 1);
}

// openssl's default name form "C = DE, O = X" as "C=DE, O=X".
QString CompactName(QString name) {
    return name.replace(QStringLiteral(" = "), QStringLiteral("="));
}

// openssl's "Dec 15 15:24:56 2026 GMT" as ISO 8601 UTC.
QString IsoDate(const QString& openssl) {
    const QString simplified = openssl.simplified();
    QDateTime moment =
        QLocale::c().toDateTime(simplified, QStringLiteral("MMM d HH:mm:ss yyyy 'GMT'"));
    moment.setTimeSpec(Qt::UTC);
    return moment.toString(Qt::ISODate);
}

QString Hex(const QString& fingerprint) {
    return fingerprint.toLower().remove(':');
}

TEST(CertificateDetails, AgreeWithOpenSslOnTheDemoCertificate) {
    const std::optional<CertificateDetails> details =
        DecodeCertificateDetails(ReadDer(DemoCertificate));
    ASSERT_TRUE(details.has_value());
    const struct {
        const char* what;
        QString decoded;
        QString openssl;
    } cases[] = {
        {"subject", details->subject, CompactName(OpenSsl({"-subject"}))},
        {"issuer", details->issuer, CompactName(OpenSsl({"-issuer"}))},
        {"serial", details->serial, OpenSsl({"-serial"}).toLower()},
        {"notBefore", details->notBefore, IsoDate(OpenSsl({"-startdate"}))},
        {"notAfter", details->notAfter, IsoDate(OpenSsl({"-enddate"}))},
        {"sha256", details->sha256, Hex(OpenSsl({"-fingerprint", "-sha256"}))},
        {"sha1", details->sha1, Hex(OpenSsl({"-fingerprint", "-sha1"}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.openssl.isEmpty());
        EXPECT_EQ(c.decoded.toStdString(), c.openssl.toStdString());
    }
    EXPECT_EQ(details->sha256.size(), 64);
    EXPECT_EQ(details->keyAlgorithm, "RSA");
    const QRegularExpressionMatch keySize =
        QRegularExpression("Public-Key: \\((\\d+) bit\\)").match(OpenSslOutput({"-text"}));
    ASSERT_TRUE(keySize.hasMatch());
    EXPECT_EQ(QString::number(details->keyBits), keySize.captured(1));
    EXPECT_TRUE(details->pem.startsWith("-----BEGIN CERTIFICATE-----\n"));
    EXPECT_TRUE(details->pem.endsWith("-----END CERTIFICATE-----\n"));
}

TEST(CertificateDetails, NothingForWhatIsNoCertificate) {
    const std::string der = ReadDer(DemoCertificate);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header alone", der.substr(0, 4)},
        {"cut in half", der.substr(0, der.size() / 2)},
        {"last byte missing", der.substr(0, der.size() - 1)},
        {"not DER", std::string(804, '\x55')},
        {"PEM text", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeCertificateDetails(c.bytes).has_value());
    }
}

// A key whose bytes are no key (the RSA key's own SEQUENCE tag, offset 436 of
// the demo certificate, made a SET): the rest is still shown, the key is not.
TEST(CertificateDetails, UndecodableKeyLeavesTheRestReadable) {
    std::string der = ReadDer(DemoCertificate);
    ASSERT_EQ(der[436], '\x30');
    der[436] = '\x31';
    const std::optional<CertificateDetails> details = DecodeCertificateDetails(der);
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->keyAlgorithm, "unknown");
    EXPECT_EQ(details->keyBits, 0);
    EXPECT_TRUE(details->subject.contains("CN=QOR Demo Card 0000123"));
    EXPECT_EQ(details->notAfter, "2046-12-10T15:24:56Z");
}

// The card may send more than the certificate (the read keeps every byte it got).
TEST(CertificateDetails, BytesAfterTheCertificateAreLeftAside) {
    const std::string der = ReadDer(DemoCertificate);
    const std::optional<CertificateDetails> exact = DecodeCertificateDetails(der);
    const std::optional<CertificateDetails> padded =
        DecodeCertificateDetails(der + std::string(52, '\xFF'));
    ASSERT_TRUE(exact.has_value());
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->sha256, exact->sha256);
    EXPECT_EQ(padded->subject, exact->subject);
}

// What `openssl dgst -<algorithm>` says of bytes: the digest of the bytes
// themselves, whatever they hold.
QString OpenSslDigest(const std::string& bytes, const char* algorithm) {
    QProcess openssl;
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  {"dgst", QStringLiteral("-%1").arg(algorithm), "-r"});
    openssl.write(bytes.data(), static_cast<qint64>(bytes.size()));
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished(30000));
    return QString::fromLatin1(openssl.readAllStandardOutput()).section(' ', 0, 0);
}

// The fingerprints and the PEM text are of the card's bytes as the header
// delimits them, never of the library's encoding: with the outer signature
// algorithm's NULL parameter (byte 820) made a space, the library reads the
// certificate but encodes it as nothing, and the fingerprint was that of
// zero bytes. Bytes that are no certificate keep their PEM text.
TEST(CertificateDetails, FingerprintsAndPemAreOfTheCardsBytes) {
    const std::string demo = ReadDer(DemoCertificate);
    std::string oddByte = demo;
    ASSERT_EQ(oddByte[820], '\x05');
    oddByte[820] = '\x20';
    const struct {
        const char* what;
        std::string bytes;
        std::size_t certificateBytes;
        bool decodes;
    } cases[] = {
        {"demo certificate", demo, demo.size(), true},
        {"demo certificate with bytes after it", demo + std::string(52, '\xFF'), demo.size(), true},
        {"odd byte in the signature algorithm", oddByte, demo.size(), true},
        {"garbage", std::string(804, '\x55'), 804, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string certificate = c.bytes.substr(0, c.certificateBytes);
        EXPECT_EQ(DelimitedCertificate(c.bytes), certificate);
        const QString pem = CertificatePem(c.bytes);
        QString body = pem;
        body.remove(QStringLiteral("-----BEGIN CERTIFICATE-----\n"))
            .remove(QStringLiteral("-----END CERTIFICATE-----\n"));
        EXPECT_EQ(QByteArray::fromBase64(body.toLatin1()).toStdString(), certificate);
        const std::optional<CertificateDetails> details = DecodeCertificateDetails(c.bytes);
        ASSERT_EQ(details.has_value(), c.decodes);
        if (!details) {
            continue;
        }
        EXPECT_EQ(details->sha256, OpenSslDigest(certificate, "sha256"));
        EXPECT_EQ(details->sha1, OpenSslDigest(certificate, "sha1"));
        EXPECT_EQ(details->pem, pem);
        EXPECT_TRUE(details->subject.contains("CN=QOR Demo Card 0000123"));
    }
}

} // namespace

namespace {
// The libraries mapped into this process whose file name holds part.
bool Mapped(const char* part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

// In a process of its own (the threadsafe death-test style runs the test
// program anew), where no other test has decoded a certificate yet: the
// preparation loads the module, QtNetwork and OpenSSL, so the first decoding
// after it waits for none of them.
TEST(CertificateDetailsDeathTest, PreparationLoadsTheModuleQtNetworkAndOpenSsl) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before =
                Mapped("libvennik-x509") || Mapped("libQt6Network") || Mapped("libssl");
            PrepareCertificateDetails();
            const bool after =
                Mapped("libvennik-x509") && Mapped("libQt6Network") && Mapped("libssl");
            std::exit(!before && after ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
