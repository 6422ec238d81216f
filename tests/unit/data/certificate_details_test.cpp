// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate's details as libcrypto decodes them, checked against what
// the openssl program says of the same DER files, and inputs that are no
// certificate.

#include "data/certificate/CertificateDetails.h"

#include "MadeCertificate.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString DemoCertificate = QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der");

std::string ReadDer(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// What `openssl x509 -inform DER -noout <options>` prints of the DER bytes.
QString OpenSslOutput(const std::string& der, const QStringList& options) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("certificate.der"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(der.data(), static_cast<qint64>(der.size()));
    file.close();
    QProcess openssl;
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  QStringList{"x509", "-inform", "DER", "-noout", "-in", path} + options);
    EXPECT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return QString::fromUtf8(openssl.readAllStandardOutput());
}

// openssl's one line for options, without its "name=".
QString OpenSsl(const std::string& der, const QStringList& options) {
    const QString line = OpenSslOutput(der, options).trimmed();
    return line.mid(line.indexOf('=') + 1);
}

// A name as openssl writes it with RFC 4514's escapes, "C=DE, O=A\, B".
QString OpenSslName(const std::string& der, const char* which) {
    return OpenSsl(der, {which, "-nameopt", "esc_2253,utf8,sep_comma_plus_space,sname"});
}

// openssl's "Dec 15 15:24:56 2026 GMT" as ISO 8601 UTC.
QString IsoDate(const QString& openssl) {
    const QString simplified = openssl.simplified();
    QDateTime moment =
        QLocale::c().toDateTime(simplified, QStringLiteral("MMM d HH:mm:ss yyyy 'GMT'"));
    moment.setTimeSpec(Qt::UTC);
    return moment.toString(Qt::ISODate);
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

// The key's algorithm and size as `openssl x509 -text` prints them.
std::pair<QString, int> OpenSslKey(const std::string& der) {
    const QString text = OpenSslOutput(der, {"-text"});
    const QString algorithm =
        QRegularExpression("Public Key Algorithm: (\\S+)").match(text).captured(1);
    const QMap<QString, QString> names{
        {"rsaEncryption", "RSA"}, {"id-ecPublicKey", "EC"}, {"dsaEncryption", "DSA"}};
    const QRegularExpressionMatch size =
        QRegularExpression("Public-Key: \\((\\d+) bit\\)").match(text);
    return {names.value(algorithm, "unknown"), size.hasMatch() ? size.captured(1).toInt() : 0};
}

// The demo certificate with the outer signature algorithm's NULL parameter
// (byte 820) made a space: libcrypto reads it, but cannot encode it again.
std::string OddSignatureParameter(std::string der) {
    EXPECT_EQ(der[820], '\x05');
    der[820] = '\x20';
    return der;
}

// Every value of the details against openssl's own printout of the same
// bytes: the example cards' certificates, one whose encoding the library
// cannot repeat (its key was once shown as unknown), and an EC one with
// names that need escapes and UTF-8.
TEST(CertificateDetails, AgreeWithOpenSsl) {
    const struct {
        const char* what;
        std::string der;
    } certificates[] = {
        {"demo", ReadDer(DemoCertificate)},
        {"large", ReadDer(QStringLiteral(VENNIK_EXAMPLE_CARDS "/large-cert.der"))},
        {"odd signature parameter", OddSignatureParameter(ReadDer(DemoCertificate))},
        {"made, EC", MadeCertificate(QString::fromUtf8("/C=DE/O=M\xC3\xBCller, S\xC3\xB6hne & Co"
                                                       "/OU=Kasse \"Nord\"; S\xC3\xBC"
                                                       "d/CN=Anna <M\xC3\xBCller>"))
                         .toStdString()},
    };
    for (const auto& certificate : certificates) {
        SCOPED_TRACE(certificate.what);
        const std::string& der = certificate.der;
        ASSERT_FALSE(der.empty());
        const std::optional<CertificateDetails> details = DecodeCertificateDetails(der);
        ASSERT_TRUE(details.has_value());
        const struct {
            const char* what;
            QString decoded;
            QString openssl;
        } cases[] = {
            {"subject", details->subject, OpenSslName(der, "-subject")},
            {"issuer", details->issuer, OpenSslName(der, "-issuer")},
            {"serial", details->serial, OpenSsl(der, {"-serial"}).toLower()},
            {"notBefore", details->notBefore, IsoDate(OpenSsl(der, {"-startdate"}))},
            {"notAfter", details->notAfter, IsoDate(OpenSsl(der, {"-enddate"}))},
            {"sha256", details->sha256, OpenSslDigest(der, "sha256")},
            {"sha1", details->sha1, OpenSslDigest(der, "sha1")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(c.openssl.isEmpty());
            EXPECT_EQ(c.decoded.toStdString(), c.openssl.toStdString());
        }
        EXPECT_EQ(details->sha256.size(), 64);
        const auto [algorithm, bits] = OpenSslKey(der);
        EXPECT_NE(algorithm, "unknown");
        EXPECT_EQ(details->keyAlgorithm, algorithm);
        EXPECT_EQ(details->keyBits, bits);
        EXPECT_TRUE(details->pem.startsWith("-----BEGIN CERTIFICATE-----\n"));
        EXPECT_TRUE(details->pem.endsWith("-----END CERTIFICATE-----\n"));
    }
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

// The fingerprints and the PEM text are of the card's bytes as the header
// delimits them, never of the library's encoding: with the outer signature
// algorithm's NULL parameter (byte 820) made a space, the library reads the
// certificate but encodes it as nothing, and the fingerprint was that of
// zero bytes. Bytes that are no certificate keep their PEM text.
TEST(CertificateDetails, FingerprintsAndPemAreOfTheCardsBytes) {
    const std::string demo = ReadDer(DemoCertificate);
    const std::string oddByte = OddSignatureParameter(demo);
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
// preparation loads the module and libcrypto, so the first decoding after it
// waits for neither, and no decoding loads QtNetwork, libssl or a TLS plug-in.
TEST(CertificateDetailsDeathTest, PreparationLoadsTheModuleAndLibcryptoOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = Mapped("libvennik-x509") || Mapped("libcrypto");
            PrepareCertificateDetails();
            const bool prepared = Mapped("libvennik-x509") && Mapped("libcrypto");
            const bool decoded = DecodeCertificateDetails(ReadDer(DemoCertificate)).has_value();
            const bool tls = Mapped("libQt6Network") || Mapped("libssl") || Mapped("/tls/");
            std::exit(!before && prepared && decoded && !tls ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
