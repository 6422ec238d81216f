// SPDX-License-Identifier: GPL-3.0-or-later
// Certificate and key on the rig: the virtual card holds the certificate file
// and key 1; the readers of the read sequence and the save commands run
// against it through pcscd and vpcd.

#include "CardAccessRig.h"
#include "DumpRig.h"
#include "SimCard.h"

#include "data/certificate/CertificateCommands.h"
#include "data/certificate/CertificateData.h"
#include "util/Conversions.h"
#include "util/Windows1252.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

namespace {

// Each half is 64 upper-case hex digits, so 32 bytes. CertificateProfile puts them on the card as
// part1 and part2, and ExportsKeyOne expects data.PublicKey to be the two joined in this order
// with nothing between them.
const std::string KeyPart1 = "85EEC64991B9C0D8F70ED3C7208A003FD65D665AF24FDDC6A7FE84722F474A44";
const std::string KeyPart2 = "F194761B4666DC51CFC3BEBC7A74B3D248A5B6AC8954625A8D4E8EB520D1802D";

// A certificate file of size bytes whose header announces total bytes in all.
std::string CertificateFile(std::size_t total, std::size_t size) {
    // total must be at least 4, the length of the header itself, or the unsigned subtraction wraps
    // round. The header is 30 82 and the content length in two bytes, high byte first: a total of
    // 804 leaves 800 = 0x0320, so the file starts 30 82 03 20.
    const std::size_t content = total - 4;
    std::string bytes = {'\x30', '\x82', static_cast<char>(content >> 8),
                         static_cast<char>(content & 0xFF)};
    // The filler starts after the header, so its first byte is 4 * 13 + 5 = 57. size may exceed
    // total, which gives a file with bytes past the end its header states; the header is not
    // adapted to it.
    for (std::size_t i = bytes.size(); i < size; ++i) {
        bytes.push_back(static_cast<char>(i * 13 + 5));
    }
    return bytes;
}

// Takes the place of the save dialog, so that the save commands run without a user. It gives back
// whatever answer holds at the time of the call; a test sets the path before each save. It always
// returns a value, so a cancelled dialog is not covered here.
class AnsweringDialog : public CertSaveDialog {
public:
    QString answer;
    std::optional<QString> Execute(const QString&) override { return answer; }
};

// Notes the path instead of starting a viewer and reports success. The tests then read the file at
// that path to see what the user would have been shown.
class RecordingDesktop : public DesktopOpen {
public:
    std::vector<QString> opened;
    bool Open(const QString& path) override {
        opened.push_back(path);
        return true;
    }
};

// A file that can't be opened reads as the word "missing", not as empty bytes, so a comparison
// with the expected content fails and shows why.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// toHex gives lower-case digits without separators, the form OpenSslFingerprint is brought into,
// so the two can be compared directly.
QString Sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The SHA-256 fingerprint that openssl gives a DER certificate file, as
// lower-case hex digits, or why openssl did not read it.
QString OpenSslFingerprint(const QString& path) {
    QProcess openssl;
    openssl.start(QStringLiteral(VENNIK_OPENSSL),
                  {"x509", "-inform", "DER", "-noout", "-fingerprint", "-sha256", "-in", path});
    // The error text can't equal a digest of 64 hex digits, so a caller comparing fingerprints
    // fails with openssl's own message in the output.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        return "openssl did not read it: " + QString::fromUtf8(openssl.readAllStandardError());
    }
    // openssl prints a label, an equals sign and upper-case byte pairs with colons between them.
    // What follows the first equals sign is kept, then the line end and colons go.
    return QString::fromLatin1(openssl.readAllStandardOutput())
        .section('=', 1)
        .trimmed()
        .remove(':')
        .toLower();
}

// The example card's certificate of 2966 bytes, larger than 2051.
QByteArray LargeCertificate() {
    return ReadAll(SimCard::ProfilePath("large-cert.der"));
}

// Its read: eleven blocks of 256 bytes, then the last 150.
const std::vector<std::string> LargeCertificateCommands = {
    "00 A4 00 0C 02 11 10", "00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 00",
    "00 b0 0400 00",        "00 b0 0500 00", "00 b0 0600 00", "00 b0 0700 00", "00 b0 0800 00",
    "00 b0 0900 00",        "00 b0 0A00 00", "00 b0 0B00 96"};

// Fixture for a card with a certificate. The base class supplies access to the card, the received
// messages and the monitor's lines. A test starts the virtual card, waits until the reader reports
// it, calls StartCard, and reads the key before the certificate.
class CertificateRig : public CardAccessRig {
protected:
    // The card scanned and its key exported, as the read sequence leaves it
    // before the certificate; the monitor's lines start after that.
    void ScanAndReadTheKey(CardData& data) {
        // A failed ASSERT leaves only this function, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a card that
        // was never started.
        ASSERT_EQ(access->StartCard(), 0);
        ASSERT_TRUE(WaitForMessages(1));
        ASSERT_TRUE(ReadPublicKey(*access, data));
        lines.Clear();
    }

    // A skip in the base class's SetUp returns only from that function, so it has to be asked for
    // here before the reader is waited for.
    void SetUp() override {
        CardAccessRig::SetUp();
        if (!IsSkipped()) {
            // pcscd notices a card of the previous test leaving only after a while.
            ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        }
    }

    // A QOR card holding certificate and key 1.
    QString CertificateProfile(const std::string& certificate) {
        // The name is fixed, so each call overwrites the profile of the one before. The file is
        // closed on return, before a SimCard is given the path.
        const QString path = profiles.filePath("certificate.json");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // The JSON can be joined by hand because Base64 text and hex digits hold no character
            // that needs escaping.
            file.write(("{\"certificate\": {\"base64\": \"" + Base64Encode(certificate) +
                        "\"}, \"keys\": {\"1\": {\"part1\": \"" + KeyPart1 + "\", \"part2\": \"" +
                        KeyPart2 + "\"}}}")
                           .c_str());
        }
        return path;
    }

    // The example card large-cert.json with this certificate file instead.
    QString LargeCardHolding(const QByteArray& certificate) {
        QFile large(SimCard::ProfilePath("large-cert.json"));
        EXPECT_TRUE(large.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(large.readAll()).object();
        // The whole object is replaced, so no other entry of the example's certificate remains
        // beside the Base64 text. The rest of the example card stays as it is.
        profile["certificate"] =
            QJsonObject{{"base64", QString::fromLatin1(certificate.toBase64())}};
        const QString path = profiles.filePath("large-holding.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        return path;
    }

    // The commands as the monitor shows them, not as the simulator received them: spacing and
    // letter case are the program's own, as in "00 b0 0100 00". The prefix "Card,APDU;" is 10
    // characters long; results and other lines are left out.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const LogLine& line : lines.Lines()) {
            if (line.text.starts_with("Card,APDU;")) {
                commands.push_back(line.text.substr(10));
            }
        }
        return commands;
    }
};

// total is the size the header announces and fileSize what the card really holds. reads lists the
// block reads after the SELECT. The hex text takes three characters a byte, two digits and a
// blank; Base64 takes four for every three bytes begun.
struct RigCase {
    const char* name;
    std::size_t total;
    std::size_t fileSize;
    std::vector<std::string> reads;
    std::size_t hexLength;
    std::size_t base64Length;
};

// 804 bytes are three blocks of 256 and 36 left over, hence a last length of 0x24; hex takes 804 *
// 3 = 2412 characters and Base64 268 * 4 = 1072. 1024 bytes are exactly four blocks, so no fifth
// read may follow. With a header saying 200, the first answer already holds everything and is kept
// whole: 256 bytes, not cut to 200.
const RigCase rigCases[] = {
    {"804 bytes",
     804,
     804,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 24"},
     2412,
     1072},
    {"1024 bytes",
     1024,
     1024,
     {"00 b0 0000 00", "00 b0 0100 00", "00 b0 0200 00", "00 b0 0300 00"},
     3072,
     1368},
    {"header says 200, first answer has 256", 200, 256, {"00 b0 0000 00"}, 768, 344},
};

TEST_F(CertificateRig, ReadsStoresAndSavesTheCertificate) {
    for (const RigCase& c : rigCases) {
        SCOPED_TRACE(c.name);
        const std::string certificate = CertificateFile(c.total, c.fileSize);
        SimCard card(CertificateProfile(certificate), SimCard::FirstReaderPort);
        ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        // The messages of the previous card would otherwise satisfy the wait for this card's first
        // one.
        receiver.received.clear();
        ASSERT_EQ(access->StartCard(), 0);
        ASSERT_TRUE(WaitForMessages(1));
        lines.Clear();

        // In the order of the read sequence: the key export selects 1000 first.
        CardData data;
        std::string certificateBytes;
        ASSERT_TRUE(ReadPublicKey(*access, data));
        // Drops the key export's commands, so that Commands() below holds those of the certificate
        // alone.
        lines.Clear();
        ASSERT_TRUE(ReadCertificateData(*access, data, certificateBytes));

        std::vector<std::string> expected = {"00 A4 00 0C 02 11 10"};
        expected.insert(expected.end(), c.reads.begin(), c.reads.end());
        EXPECT_EQ(Commands(), expected);
        EXPECT_EQ(certificateBytes, certificate);
        EXPECT_EQ(data.CertificateHex.size(), c.hexLength);
        EXPECT_EQ(data.CertificateHex, BytesToHex(certificate));
        // The last byte is followed by a blank too, which is why the length is exactly three times
        // the byte count.
        EXPECT_EQ(data.CertificateHex.back(), ' ');
        EXPECT_EQ(data.CertificateBase64.size(), c.base64Length);
        EXPECT_EQ(data.CertificateBase64, Base64Encode(certificate));

        AnsweringDialog dialog;
        RecordingDesktop desktop;
        CertificateCommands commands(dialog, desktop);
        dialog.answer = profiles.filePath("raw.crt");
        commands.binr1Click(certificateBytes, data.SerialNumber);
        EXPECT_EQ(ReadAll(dialog.answer), QByteArray::fromStdString(certificate));
        dialog.answer = profiles.filePath("base64.crt");
        commands.base641Click(data.CertificateBase64, data.SerialNumber);
        const QByteArray base64File = ReadAll(dialog.answer);
        EXPECT_EQ(base64File, QByteArray::fromStdString(certificate).toBase64());
        EXPECT_EQ(static_cast<std::size_t>(base64File.size()), c.base64Length);
        // The Base64 file is one single line, without the line breaks of a PEM file.
        EXPECT_FALSE(base64File.contains('\n') || base64File.contains('\r'));
        commands.Anzeigen1Click(certificateBytes);
        // An ASSERT, since the next line takes the first element and must not do so on an empty
        // list.
        ASSERT_EQ(desktop.opened.size(), 1u);
        EXPECT_EQ(ReadAll(desktop.opened[0]), QByteArray::fromStdString(certificate));

        // The reader must be seen empty before the next case, or its wait for a card could end on
        // this one.
        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

// Every use of the certificate gets all of the card's bytes: the stores, the
// raw and Base64 files and the file shown.
TEST_F(CertificateRig, CertificateOverTwoKilobytesIsReadWhole) {
    const QByteArray certificate = LargeCertificate();
    // The expected commands rest on this size: 11 * 256 = 2816 bytes and 150 more, 0x96. It also
    // stops the test early if the file could not be read.
    ASSERT_EQ(certificate.size(), 2966);
    SimCard card("large-cert.json", SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    CardData data;
    std::string certificateBytes;
    ASSERT_NO_FATAL_FAILURE(ScanAndReadTheKey(data));

    ASSERT_TRUE(ReadCertificateData(*access, data, certificateBytes));

    EXPECT_EQ(Commands(), LargeCertificateCommands);
    EXPECT_EQ(QByteArray::fromStdString(certificateBytes), certificate);
    EXPECT_EQ(data.CertificateHex, BytesToHex(certificate.toStdString()));
    EXPECT_EQ(QByteArray::fromStdString(data.CertificateBase64), certificate.toBase64());
    // A complete read leaves no red line in the monitor; FileEndingEarlyGivesNoCertificate shows
    // the one an incomplete read leaves.
    EXPECT_EQ(std::count_if(lines.Lines().begin(), lines.Lines().end(),
                            [](const LogLine& l) { return l.colour == LogColour::Red; }),
              0);

    AnsweringDialog dialog;
    RecordingDesktop desktop;
    CertificateCommands commands(dialog, desktop);
    dialog.answer = profiles.filePath("large.crt");
    commands.binr1Click(certificateBytes, data.SerialNumber);
    EXPECT_EQ(ReadAll(dialog.answer), certificate);
    // openssl parses the saved file itself, so this also shows that it is a well-formed
    // certificate and not just the same bytes.
    EXPECT_EQ(OpenSslFingerprint(dialog.answer), Sha256(certificate));
    dialog.answer = profiles.filePath("large-base64.crt");
    commands.base641Click(data.CertificateBase64, data.SerialNumber);
    EXPECT_EQ(ReadAll(dialog.answer), certificate.toBase64());
    commands.Anzeigen1Click(certificateBytes);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(ReadAll(desktop.opened[0]), certificate);
}

// vennik-dump's fingerprints and stored texts are those of the card's whole
// certificate.
TEST_F(CertificateRig, DumpFingerprintIsTheWholeCertificates) {
    const QByteArray certificate = LargeCertificate();
    SimCard card("large-cert.json", SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();

    const DumpResult json = RunDump({"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(json.err, "");
    const QJsonObject root = ParseJson(json);
    EXPECT_TRUE(root["certificateMenu"].toBool());
    EXPECT_EQ(root["certificate"]["sha256"].toString(), Sha256(certificate));
    // Compares with openssl's digest of the source file as well, so the result does not depend on
    // Qt's hashing alone.
    EXPECT_EQ(root["certificate"]["sha256"].toString(),
              OpenSslFingerprint(SimCard::ProfilePath("large-cert.der")));
    EXPECT_EQ(root["fields"]["CertificateBase64"].toString(),
              QString::fromLatin1(certificate.toBase64()));

    const DumpResult text = RunDump({});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The line end belongs to the text searched for, so nothing may follow the digest on its line.
    EXPECT_TRUE(text.out.contains("Certificate SHA-256: " + Sha256(certificate) + "\n"))
        << text.out.toStdString();
}

// The header keeps stating 2966 bytes in each case; only the file behind it is shorter.
struct EarlyEndCase {
    const char* name;
    qsizetype fileSize; // the first bytes of the 2966-byte certificate
    std::string lastRead;
    std::string lastStatus; // the card's answer to it ends so
    const char* redLine;    // UTF-8
};

// The last block starts at 0x0B00 = 2816. With 2900 bytes it has only 84 of its 150, the card
// answers 62 82, and those 84 are not counted. With 2816 bytes it starts at the very end: 6B 00.
// With 2700 bytes the block at 0x0A00 = 2560 gives 140, so reading goes on at 2700 = 0x0A8C; 266
// bytes are still due, more than a block, hence the length 00.
const EarlyEndCase earlyEndCases[] = {
    {"the file ends within the last block", 2900, "00 b0 0B00 96", "62 82",
     "Zertifikat unvollständig: 2816 von 2966 Bytes"},
    {"the file ends where the last block starts", 2816, "00 b0 0B00 96", "6B 00",
     "Zertifikat unvollständig: 2816 von 2966 Bytes"},
    {"a short block, then past the end", 2700, "00 b0 0A8C 00", "6B 00",
     "Zertifikat unvollständig: 2700 von 2966 Bytes"},
};

// A card whose file ends before the size its certificate's header states
// gives no certificate at all, never its first bytes as if they were one:
// no "Zertifikat" menu, empty stores, and the monitor says why.
TEST_F(CertificateRig, FileEndingEarlyGivesNoCertificate) {
    for (const EarlyEndCase& c : earlyEndCases) {
        SCOPED_TRACE(c.name);
        SimCard card(LargeCardHolding(LargeCertificate().left(c.fileSize)),
                     SimCard::FirstReaderPort);
        ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
        receiver.received.clear();
        CardData data;
        std::string certificateBytes;
        ASSERT_NO_FATAL_FAILURE(ScanAndReadTheKey(data));

        // The call succeeds although there is no certificate; callers have to look at the stores,
        // not at the return value, to learn whether one was read.
        EXPECT_TRUE(ReadCertificateData(*access, data, certificateBytes));

        // The SELECT and the eleven blocks from offset 0, then the read that fails.
        std::vector<std::string> expected(LargeCertificateCommands.begin(),
                                          LargeCertificateCommands.end() - 1);
        expected.push_back(c.lastRead);
        EXPECT_EQ(Commands(), expected);
        EXPECT_EQ(certificateBytes, "");
        EXPECT_EQ(data.CertificateHex, "");
        EXPECT_EQ(data.CertificateBase64, "");
        // The two lines looked at below are counted from the end: the card's answer to the failing
        // read, then the red line as the very last.
        ASSERT_GE(lines.Lines().size(), 2u);
        const std::string& answer = lines.Lines()[lines.Lines().size() - 2].text;
        EXPECT_TRUE(answer.starts_with("Result;   ") && answer.ends_with(c.lastStatus)) << answer;
        // The monitor's lines are in Windows-1252 while the table is in UTF-8, so the text is
        // converted here. vennik-dump's output below is compared as UTF-8.
        EXPECT_EQ(lines.Lines().back(), (LogLine{Cp1252(c.redLine), LogColour::Red}));

        // A second, separate read of the same card by the program. An incomplete certificate does
        // not make it fail: it exits with 0.
        const DumpResult dump = RunDump({"--json", "--trace"});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        const QJsonObject root = ParseJson(dump);
        EXPECT_FALSE(root["certificateMenu"].toBool());
        EXPECT_FALSE(root.contains("certificate"));
        // toString gives an empty text for an absent entry as well, so this holds whether the
        // field is empty or left out.
        EXPECT_EQ(root["fields"]["CertificateHex"].toString(), "");
        EXPECT_TRUE(dump.err.contains(QString("[red] ") + QString::fromUtf8(c.redLine)))
            << dump.err.toStdString();

        card.Quit();
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
    }
}

TEST_F(CertificateRig, ExportsKeyOne) {
    SimCard card(CertificateProfile(CertificateFile(804, 804)), SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    ASSERT_EQ(access->StartCard(), 0);
    ASSERT_TRUE(WaitForMessages(1));
    lines.Clear();

    CardData data;
    ASSERT_TRUE(ReadPublicKey(*access, data));

    EXPECT_EQ(data.PublicKey, KeyPart1 + KeyPart2);
    // The path to the key: the root 3F 00, the folder 10 00, the file 20 e1, then one record read
    // from it.
    const std::vector<std::string> commands = {"00 A4 00 0C 02 3F 00", "00 A4 00 0C 02 10 00",
                                               "00 A4 00 0C 02 20 e1", "00 b2 86 00 00"};
    EXPECT_EQ(Commands(), commands);
    ASSERT_GE(lines.Lines().size(), 3u);
    EXPECT_EQ(lines.Lines()[0], (LogLine{" ", std::nullopt}));
    EXPECT_EQ(lines.Lines()[1], (LogLine{Cp1252("Schlüssel exportieren"), LogColour::Blue}));
    EXPECT_EQ(lines.Lines().back(),
              (LogLine{Cp1252("Schlüssel #1 wurde exportiert"), LogColour::Blue}));
    // Four commands with one result line each make eight; the blank line, the heading and the
    // closing line make eleven.
    EXPECT_EQ(lines.Lines().size(), 11u);
    // The export must give the card free again when it is done.
    EXPECT_FALSE(access->CardBusy());
}

TEST_F(CertificateRig, CardWithoutKeyOrCertificateLeavesThemEmpty) {
    SimCard card(Profile(true), SimCard::FirstReaderPort);
    ASSERT_TRUE(BlockUntilCardState(FirstReader, true)) << card.Output().toStdString();
    ASSERT_EQ(access->StartCard(), 0);
    ASSERT_TRUE(WaitForMessages(1));

    CardData data;
    std::string certificateBytes;
    // A missing key is reported as false, whereas a missing certificate in the next line still
    // counts as success. Both leave their stores empty.
    EXPECT_FALSE(ReadPublicKey(*access, data));
    EXPECT_TRUE(ReadCertificateData(*access, data, certificateBytes));

    EXPECT_EQ(data.PublicKey, "");
    EXPECT_EQ(data.CertificateHex, "");
    EXPECT_EQ(data.CertificateBase64, "");
    EXPECT_EQ(certificateBytes, "");
    EXPECT_EQ(Count("Lese Zertifikat"), 0) << "the SELECT of 1110 failed first";
    EXPECT_EQ(Count(Cp1252("Schlüssel #1 wurde exportiert")), 0);
    // The card is also given free on the paths where a command failed.
    EXPECT_FALSE(access->CardBusy());
}

} // namespace
