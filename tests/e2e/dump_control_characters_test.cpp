// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump's text output of a card whose tax payer and certificate names
// hold control characters: each shows as \xNN where the card's or the
// certificate's text stands, the output's own lines and tabs stay as they
// are, and the JSON keeps the texts as read.

#include "DumpRig.h"
#include "MadeCertificate.h"

#include <QRegularExpression>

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
    // byte 80 and stays.
    const QString taxPayer =
        QString::fromUtf8("DE 1\x1B[2J\x1B]0;x\x07Mü €\nSHA-256: 0\t\x7F") + QChar(0x9D);
    const QString shown = QString::fromUtf8("DE 1\\x1B[2J\\x1B]0;x\\x07Mü €\\x0ASHA-256: "
                                            "0\\x09\\x7F\\x9D");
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
        outputs[i] = text.out;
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
} // namespace
