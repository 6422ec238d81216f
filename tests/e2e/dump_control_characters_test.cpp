// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump's outputs of a card whose tax payer and certificate names
// hold control characters: in the text, the CSV and the PDF record each
// shows as \xNN where the card's or the certificate's text stands (a
// backslash of the card's as \\), the output's own lines and tabs stay as
// they are, and the JSON keeps the texts as read.

#include "DumpRig.h"
#include "MadeCertificate.h"
#include "PdfReadBack.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Any control character but the line feeds and tabs of the output's layout.
const QRegularExpression ForeignControl("[\\x00-\\x08\\x0B-\\x1F\\x7F-\\x9F]");

// The text output with all months, as a German user would read it.
DumpResult TextDump() {
    return RunDump({"--months", "--lang", "de"});
}

// Every place the tax payer shows (the label, its node and group, the month
// summary, each month's report) holds it escaped, and nothing else changes.
TEST_F(DumpRig, TaxPayerWithControlCharactersInTheText) {
    const QString placeholder = "TAX PAYER";
    // ESC sequences that clear the screen and set the window title, a line
    // feed that would start a line, a tab, DEL and the undefined
    // Windows-1252 byte 9D, which stands for a C1 control; € is the printable
    // byte 80 and stays. A "\x0A" the card spells out itself keeps its
    // backslash escaped, so it cannot pass for an escaped line feed.
    const QString taxPayer =
        QString::fromUtf8("DE 1\x1B[2J\x1B]0;x\x07Mü €\nSHA-256: 0\t\x7F") + QChar(0x9D) + "\\x0A";
    const QString shown = QString::fromUtf8("DE 1\\x1B[2J\\x1B]0;x\\x07Mü €\\x0ASHA-256: "
                                            "0\\x09\\x7F\\x9D\\\\x0A");
    QString outputs[2];
    QString json;
    for (int i = 0; i < 2; ++i) {
        QJsonObject profile = DemoProfile();
        QJsonObject status = profile["status"].toObject();
        status["taxPayerId"] = i == 0 ? placeholder : taxPayer;
        profile["status"] = status;
        SimCard card(WriteProfile(profile), SimCard::FirstReaderPort);
        WaitForCard(card);
        const DumpResult text = TextDump();
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        outputs[i] = WithoutWhatMadeIt(text.out);
        if (i == 1) {
            const DumpResult result = RunDump({"--json"});
            ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
            json = ParseJson(result)["fields"].toObject()["TaxPayerId"].toString();
        }
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
    // The label, node 6's group, node 7, the month summary and five months.
    EXPECT_EQ(outputs[0].count(placeholder), 9) << outputs[0].toStdString();
    EXPECT_EQ(outputs[1], QString(outputs[0]).replace(placeholder, shown));
    EXPECT_TRUE(outputs[1].contains("Tax payer label: " + shown + "-123\n"));
    EXPECT_FALSE(outputs[1].contains(ForeignControl)) << outputs[1].toStdString();
    EXPECT_EQ(json, taxPayer);
}

// A certificate subject with a line break cannot add a "Certificate SHA-256"
// line of its own, nor its ESC reach the terminal.
TEST_F(DumpRig, CertificateNamesWithControlCharactersKeepTheirLine) {
    const QString name = "Evil\nCertificate SHA-256: 00\x1B[2J";
    const QByteArray der = MadeCertificate("/O=Vennik Test/CN=" + name);
    ASSERT_FALSE(der.isEmpty());
    QJsonObject profile = DemoProfile();
    profile["certificate"] = QJsonObject{{"base64", QString::fromLatin1(der.toBase64())}};
    SimCard card(WriteProfile(profile), SimCard::FirstReaderPort);
    WaitForCard(card);

    const DumpResult json = RunDump({"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject certificate = ParseJson(json)["certificate"].toObject();
    EXPECT_EQ(certificate["subject"].toString(), "O=Vennik Test, CN=" + name);

    const DumpResult text = TextDump();
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QString shown = "O=Vennik Test, CN=Evil\\x0ACertificate SHA-256: 00\\x1B[2J";
    EXPECT_TRUE(text.out.contains("\nCertificate subject: " + shown + "\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("\nCertificate issuer: " + shown + "\n"))
        << text.out.toStdString();
    const QStringList fingerprints =
        text.out.split('\n').filter(QRegularExpression("^Certificate SHA-256"));
    EXPECT_EQ(fingerprints,
              QStringList{"Certificate SHA-256: " + certificate["sha256"].toString()});
    EXPECT_FALSE(text.out.contains(ForeignControl)) << text.out.toStdString();
}

// The demo card with a tax payer whose line feed would start a line
// "Serial number: FAKE-123" of its own, whose ESC sequence would clear the
// terminal, and whose carriage return would end a CSV row.
QJsonObject WithForgedTaxPayer(QJsonObject profile) {
    QJsonObject status = profile["status"].toObject();
    status["taxPayerId"] = "ACME GmbH\nSerial number: FAKE-123\x1B[2J\r";
    profile["status"] = status;
    return profile;
}

const QString ForgedShown = "ACME GmbH\\x0ASerial number: FAKE-123\\x1B[2J\\x0D";

// The CSV holds no control character but the CRLF that ends each row; the
// tax payer's cell in every row shows it escaped.
TEST_F(DumpRig, TaxPayerWithControlCharactersInTheCsv) {
    SimCard card(WriteProfile(WithForgedTaxPayer(DemoProfile())), SimCard::FirstReaderPort);
    WaitForCard(card);
    const DumpResult result = RunDump({"--csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList rows = result.out.split("\r\n");
    ASSERT_EQ(rows.takeLast(), "");
    // The header and the demo card's rows, each month and container.
    EXPECT_GT(rows.size(), 5);
    for (const QString& row : rows.mid(1)) {
        EXPECT_TRUE(row.contains(",0A1B2C3D4E5F," + ForgedShown + ",978,")) << row.toStdString();
    }
    for (const QString& row : rows) {
        EXPECT_FALSE(row.contains(QRegularExpression("[\\x00-\\x1F\\x7F-\\x9F]")))
            << row.toStdString();
    }
}

// In the PDF record, pdftotext finds the one serial number line and the one
// fingerprint line of the record's own, the tax payer and the certificate's
// subject escaped on their lines.
TEST_F(DumpRig, TaxPayerAndCertificateAddNoLineToTheRecord) {
    const QByteArray der = MadeCertificate("/O=Vennik Test/CN=Evil\nSHA-256 fingerprint: 00");
    ASSERT_FALSE(der.isEmpty());
    QJsonObject profile = WithForgedTaxPayer(DemoProfile());
    profile["certificate"] = QJsonObject{{"base64", QString::fromLatin1(der.toBase64())}};
    SimCard card(WriteProfile(profile), SimCard::FirstReaderPort);
    WaitForCard(card);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("record.pdf");
    const DumpResult result = RunDump({"--pdf", path, "--lang", "en"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString text = PdfText(path);
    const QStringList lines = text.split('\n');
    EXPECT_EQ(lines.filter(QRegularExpression("^\\s*Serial number:")),
              QStringList{"Serial number: 0A1B2C3D4E5F"})
        << text.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^\\s*SHA-256 fingerprint:")).size(), 1)
        << text.toStdString();
    EXPECT_TRUE(text.contains("Tax payer: " + ForgedShown + "\n")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("Certificate subject: O=Vennik Test, CN=Evil\\x0ASHA-256 fingerprint: 00\n"))
        << text.toStdString();
    // Each answered month's report line and every page's head name the tax
    // payer, escaped too, wherever the line is wrapped.
    EXPECT_EQ(QString(text).replace('\n', ' ').count("tax payer " + ForgedShown),
              5 + text.count('\f'))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("[\\x00-\\x08\\x0B\\x0D-\\x1F\\x7F-\\x9F]")))
        << text.toStdString();
}
} // namespace
