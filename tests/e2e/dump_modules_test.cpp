// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump and its modules: the certificate's fingerprint is that of the
// card's bytes; a copy of the build's program and modules in a tree of the
// same layout, a module broken there, still dumps the card and says which
// file it expected and why it could not load it; --pdf gives Qt nothing of
// the dump's options and keeps Qt's runtime-folder warning off standard error.

#include "DumpRig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
const QString X509Module = QStringLiteral("libvennik-x509.so");
const QString RecordModule = QStringLiteral("libvennik-record.so");

QByteArray DemoCertificateBytes() {
    QFile file(SimCard::ProfilePath("demo-cert.der"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// pdftotext's text of the PDF at path.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(VENNIK_PDFTOTEXT), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The build's vennik-dump and its modules copied into a folder of the same
// layout: the copy loads the copied modules, which a test may break.
class CopiedDump {
public:
    CopiedDump() {
        const QFileInfo program(QStringLiteral(VENNIK_DUMP));
        const QDir programs = program.absoluteDir();
        const QString modules = programs.relativeFilePath(QStringLiteral(VENNIK_BUILD_MODULE_DIR));
        EXPECT_TRUE(QDir(root_.path()).mkpath("bin"));
        program_ = root_.filePath("bin/" + program.fileName());
        EXPECT_TRUE(QFile::copy(program.absoluteFilePath(), program_));
        modules_ = QDir::cleanPath(root_.filePath("bin/" + modules));
        EXPECT_TRUE(QDir().mkpath(modules_));
        for (const QString& module : {X509Module, RecordModule}) {
            EXPECT_TRUE(
                QFile::copy(QStringLiteral(VENNIK_BUILD_MODULE_DIR "/") + module, Module(module)));
        }
    }

    QString Program() const { return program_; }
    QString Module(const QString& name) const { return modules_ + "/" + name; }

private:
    QTemporaryDir root_;
    QString program_;
    QString modules_;
};

enum class Breakage { Missing, Empty, AnotherLibrary };

void Break(const CopiedDump& dump, const QString& module, Breakage breakage) {
    ASSERT_TRUE(QFile::remove(dump.Module(module)));
    if (breakage == Breakage::Empty) {
        QFile empty(dump.Module(module));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    } else if (breakage == Breakage::AnotherLibrary) {
        const QString other = module == X509Module ? RecordModule : X509Module;
        ASSERT_TRUE(QFile::copy(dump.Module(other), dump.Module(module)));
    }
}

QProcessEnvironment WithoutRuntimeFolder() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}
} // namespace

// The outer signature algorithm's NULL parameter (byte 820) made a space:
// the library reads the certificate but encodes it as nothing, and the
// fingerprint shown was that of zero bytes.
TEST_F(DumpRig, FingerprintIsOfTheCardsCertificateBytes) {
    QByteArray der = DemoCertificateBytes();
    ASSERT_EQ(der[820], '\x05');
    der[820] = '\x20';
    const QString certificatePath = profiles.filePath("odd-byte.der");
    QFile file(certificatePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(der);
    file.close();
    QJsonObject profile = DemoProfile();
    profile["certificate"] = QJsonObject{{"file", certificatePath}};
    SimCard card(WriteProfile(profile), SimCard::FirstReaderPort);
    WaitForCard(card);

    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
    const DumpResult json = RunDump({"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(ParseJson(json)["certificate"].toObject()["sha256"].toString(), sha256);
    const DumpResult text = RunDump({});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("Certificate SHA-256: " + sha256 + "\n"))
        << text.out.toStdString();
}

// Without its certificate module the dump is whole but for the certificate's
// details, whose line names the file expected and the loader's reason.
TEST_F(DumpRig, BrokenCertificateModuleCostsTheDetailsAlone) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const struct {
        const char* what;
        Breakage breakage;
        const char* reason;
    } cases[] = {
        {"missing", Breakage::Missing, "cannot open shared object file: No such file or directory"},
        {"empty", Breakage::Empty, "file too short"},
        {"another library", Breakage::AnotherLibrary, "undefined symbol: VennikDecodeCertificate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CopiedDump dump;
        Break(dump, X509Module, c.breakage);
        const QString why = "cannot load the certificate module " + dump.Module(X509Module) + ": " +
                            QLatin1String(c.reason);

        const DumpResult text = RunDump({"--lang", "de"}, dump.Program());
        EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
        EXPECT_EQ(text.err, "vennik-dump: " + why + "\n");
        EXPECT_TRUE(text.out.contains("Certificate menu: shown\nCertificate: " + why + "\n"))
            << text.out.toStdString();
        EXPECT_TRUE(text.out.contains("\n  +  4 | 02/2025\n")) << text.out.toStdString();

        const DumpResult json = RunDump({"--json"}, dump.Program());
        EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
        const QJsonObject object = ParseJson(json);
        EXPECT_EQ(object["certificateMissing"].toString(), why);
        EXPECT_FALSE(object.contains("certificate"));
        EXPECT_FALSE(object["nodes"].toArray().isEmpty());

        const QString pdf = profiles.filePath(QStringLiteral("record-%1.pdf").arg(c.what));
        const DumpResult record =
            RunDump({"--pdf", pdf, "--lang", "en"}, dump.Program(), WithoutRuntimeFolder());
        EXPECT_EQ(record.exitCode, 0) << record.err.toStdString();
        const QString printed = PdfText(pdf).simplified();
        EXPECT_TRUE(printed.contains("Certificate: " + why)) << printed.toStdString();
    }
}

// Without its record module --pdf writes nothing and says which file it
// expected and why it could not load it.
TEST_F(DumpRig, MissingRecordModuleNamesTheFileExpected) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const CopiedDump dump;
    Break(dump, RecordModule, Breakage::Missing);
    const QString pdf = profiles.filePath("record.pdf");
    const DumpResult result = RunDump({"--pdf", pdf}, dump.Program());
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.err, "vennik-dump: cannot load the record module " +
                              dump.Module(RecordModule) +
                              ": cannot open shared object file: No such file or directory\n");
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Qt takes options of its own (-platform NAME and the like) out of the
// command line it is given: the dump's option values are the dump's, also
// one that looks like Qt's (given as --reader=VALUE, since a value after the
// option may not start with "-"). And
// without a runtime folder of the session, Qt's warning about it stays off
// standard error.
TEST_F(DumpRig, PdfGivesQtNoneOfTheDumpsOptions) {
    SimCard card("demo.json", SimCard::FirstReaderPort);
    WaitForCard(card);
    const QString pdf = profiles.filePath("record.pdf");
    const DumpResult named = RunDump({"--reader=-platform", "--pdf", pdf},
                                     QStringLiteral(VENNIK_DUMP), WithoutRuntimeFolder());
    EXPECT_EQ(named.exitCode, 2);
    EXPECT_EQ(named.err, "vennik-dump: no reader named \"-platform\"\n");

    const DumpResult record =
        RunDump({"--pdf", pdf}, QStringLiteral(VENNIK_DUMP), WithoutRuntimeFolder());
    EXPECT_EQ(record.exitCode, 0) << record.err.toStdString();
    EXPECT_EQ(record.err, "");
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}
