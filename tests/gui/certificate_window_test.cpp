// SPDX-License-Identifier: GPL-3.0-or-later
// "Anzeigen" on a desktop that cannot open Temp.crt: the viewer's own window
// with the certificate's details and a copy button; on a desktop that can,
// no window of ours. And the desktop's complaints go to vennik.desktop.

#include "ConnectorDouble.h"
#include "MadeCertificate.h"
#include "app/certificate/CertificateDialogs.h"
#include "app/certificate/CertificateMenu.h"
#include "app/certificate/CertificateWindow.h"
#include "app/desktop/DesktopMessages.h"
#include "app/main-window/MainForm.h"
#include "card/CardAccess.h"
#include "util/Language.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

// Puts certificate bytes into the viewer, through the menu or straight into its window, and reads
// the result back from the labels, the text field and the clipboard. The desktop is played by a
// double with a fixed answer or by this recorder, which Qt calls by slot name, so no outside
// program starts. The tests of the desktop's messages share one list, filled by a handler that
// holds for the whole process. Each of them therefore clears the list first, installs the handler,
// and puts the previous one back before it compares.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    int opened = 0;

public slots:
    void open(const QUrl&) { ++opened; }
};

namespace {

// Returns the raw DER bytes; the string keeps zero bytes because its length travels with it. A
// file that does not open marks the test as failed but gives an empty string, since a fatal
// assertion cannot be used in a function that returns a value.
std::string DemoCertificate() {
    QFile file(QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Gives the same answer to every call and counts the calls, so a test can tell "asked and refused"
// from "never asked".
class AnsweringDesktop : public DesktopOpen {
public:
    explicit AnsweringDesktop(bool answer) : answer_(answer) {}
    int opened = 0;
    bool Open(const QString&) override {
        ++opened;
        return answer_;
    }

private:
    bool answer_;
};

// Finds the label by its object name, so renaming it in the window means changing the name here
// too. The label must exist, as the result is used without a null check.
QString DetailsShown(const CertificateWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("Details"))->text();
}

TEST(CertificateWindow, ShownOnlyWhenTheDesktopCannotOpenTheFile) {
    const std::string certificate = DemoCertificate();
    // Form, desktop and menu are built anew in each pass, so a window left by one answer cannot be
    // mistaken for the result of the other.
    for (const bool desktopOpens : {true, false}) {
        SCOPED_TRACE(desktopOpens);
        CardAccess access{std::make_unique<ConnectorDouble>()};
        TMainForm main(access, {});
        main.Timer1()->stop();
        AnsweringDesktop desktop(desktopOpens);
        std::vector<std::string> errors;
        // The callbacks and the pointer reach into certificate, errors and desktop, so the menu is
        // declared after them and is destroyed first.
        CertificateMenu menu(
            &main, main.Anzeigen1(), main.binr1(), main.base641(),
            {[&] { return certificate; }, [] { return std::string(); },
             [] { return std::string(); }},
            [&](const std::string& message) { errors.push_back(message); }, &desktop);

        // The checks follow at once, without an event loop: the menu has to finish its work before
        // trigger() returns.
        main.Anzeigen1()->trigger();

        EXPECT_EQ(desktop.opened, 1) << "the desktop is always asked first";
        EXPECT_TRUE(errors.empty());
        // With a desktop that opens the file there is no window object at all, not just a hidden
        // one, and the checks below would dereference null.
        if (desktopOpens) {
            EXPECT_EQ(menu.Window(), nullptr);
            continue;
        }
        ASSERT_NE(menu.Window(), nullptr);
        EXPECT_TRUE(menu.Window()->isVisible());
        EXPECT_FALSE(menu.Window()->isModal());
        const QString details = DetailsShown(*menu.Window());
        EXPECT_TRUE(details.contains("CN=QOR Demo Card 0000123")) << details.toStdString();
        EXPECT_TRUE(details.contains("2026-12-15T15:24:56Z")) << details.toStdString();
        EXPECT_TRUE(details.contains("RSA, 2048 bit")) << details.toStdString();
        EXPECT_TRUE(details.contains("EC:D6:14:7F")) << details.toStdString();
        EXPECT_TRUE(menu.Window()
                        ->findChild<QPlainTextEdit*>(QStringLiteral("Pem"))
                        ->toPlainText()
                        .startsWith("-----BEGIN CERTIFICATE-----"));
    }
}

TEST(CertificateWindow, CopyPutsDetailsAndPemOnTheClipboard) {
    CertificateWindow window(nullptr);
    window.ShowCertificate(DemoCertificate(), Language::German);
    // Emptied first, so that text left by an earlier copy cannot pass for the result of the click.
    QApplication::clipboard()->clear();
    window.CopyButton()->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, window.Text());
    EXPECT_TRUE(copied.contains("SHA-1")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("Aussteller: C=DE, ST=Bayern")) << copied.toStdString();
    // Trimmed because the PEM text may end in a line break; its end marker shows that the PEM
    // comes after the details.
    EXPECT_TRUE(copied.trimmed().endsWith("-----END CERTIFICATE-----")) << copied.toStdString();
}

TEST(CertificateWindow, LabelsInTheInterfaceLanguageAndUnreadableBytes) {
    const std::string certificate = DemoCertificate();
    const struct {
        std::string code;
        std::string bytes;
        const char* title;
        const char* firstLine;
        const char* copy;
    } cases[] = {
        {"", certificate, "Zertifikat", "Inhaber: C=DE", "&Kopieren"},
        {"fr", certificate, "Certificat", "Titulaire: C=DE", "&Copier"},
        {"uk", certificate, "Certificate", "Subject: C=DE", "Co&py"},
        {"", certificate.substr(0, 100), "Zertifikat", "Das Zertifikat der Karte ist nicht lesbar.",
         "&Kopieren"},
        {"uk", "", "Certificate", "The card's certificate cannot be read.", "Co&py"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.bytes.size()));
        CertificateWindow window(nullptr);
        window.ShowCertificate(c.bytes, LanguageOfCode(c.code));
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(DetailsShown(window).startsWith(QString::fromUtf8(c.firstLine)))
            << DetailsShown(window).toStdString();
        EXPECT_EQ(window.CopyButton()->text(), QString::fromUtf8(c.copy));
    }
}

// The fingerprint is the card's bytes', whether the library reads them or
// not; for bytes it cannot read, the PEM text of the bytes stays too. With
// the outer signature algorithm's NULL parameter (byte 820) made a space,
// the library reads the certificate but encodes it as nothing, and the
// window showed the fingerprint of zero bytes.
TEST(CertificateWindow, FingerprintAndPemAreOfTheCardsBytes) {
    const std::string demo = DemoCertificate();
    std::string oddByte = demo;
    ASSERT_EQ(oddByte[820], '\x05');
    oddByte[820] = '\x20';
    const struct {
        const char* what;
        std::string bytes;
        const char* firstLine;
    } cases[] = {
        {"demo certificate", demo, "Inhaber: C=DE"},
        {"odd byte in the signature algorithm", oddByte, "Inhaber: C=DE"},
        {"cut", demo.substr(0, 100), "Das Zertifikat der Karte ist nicht lesbar.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CertificateWindow window(nullptr);
        window.ShowCertificate(c.bytes, Language::German);
        const QByteArray bytes = QByteArray::fromStdString(c.bytes);
        QStringList pairs;
        for (const char byte : QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)) {
            pairs << QString::fromLatin1(QByteArray(1, byte).toHex().toUpper());
        }
        const QString details = DetailsShown(window);
        EXPECT_TRUE(details.startsWith(QString::fromUtf8(c.firstLine))) << details.toStdString();
        EXPECT_TRUE(details.contains("SHA-256-Fingerabdruck: " + pairs.join(':') + "\n"))
            << details.toStdString();
        const QString pem = window.findChild<QPlainTextEdit*>(QStringLiteral("Pem"))->toPlainText();
        QString body = pem;
        body.remove(QStringLiteral("-----BEGIN CERTIFICATE-----\n"))
            .remove(QStringLiteral("-----END CERTIFICATE-----\n"));
        EXPECT_TRUE(pem.startsWith("-----BEGIN CERTIFICATE-----\n")) << pem.toStdString();
        EXPECT_EQ(QByteArray::fromBase64(body.toLatin1()), bytes);
    }
}

// A certificate whose names hold a line break, ESC and a C1 control (NEL)
// cannot add a row of its own: each shows as \xNN on its row, in the window
// and in what the copy button copies. A "\x0A" the name spells out itself
// never reads as an escaped line feed: the name's backslash, "\\" as names
// write it (RFC 4514), shows with each of its two backslashes doubled.
TEST(CertificateWindow, ControlCharactersOfTheNamesStayOnTheirRow) {
    // openssl's -subj takes "\\" for one backslash.
    const QByteArray der =
        MadeCertificate(QString::fromUtf8("/O=Vennik Test/CN=Evil\nSHA-256-Fingerabdruck: "
                                          "00:11\x1B[2J\xC2\x85"
                                          "end\\\\x0A"));
    ASSERT_FALSE(der.isEmpty());
    CertificateWindow window(nullptr);
    window.ShowCertificate(der.toStdString(), Language::German);
    const QString name =
        "O=Vennik Test, CN=Evil\\x0ASHA-256-Fingerabdruck: 00:11\\x1B[2J\\x85end\\\\\\\\x0A";
    const QStringList rows = DetailsShown(window).split('\n');
    ASSERT_EQ(rows.size(), 8) << DetailsShown(window).toStdString();
    EXPECT_EQ(rows[0], "Inhaber: " + name);
    EXPECT_EQ(rows[1], "Aussteller: " + name);
    EXPECT_EQ(rows.filter(QRegularExpression("^SHA-256")).size(), 1);
    EXPECT_TRUE(rows[6].contains(QRegularExpression("^SHA-256-Fingerabdruck: ([0-9A-F]{2}:){31}"
                                                    "[0-9A-F]{2}$")))
        << rows[6].toStdString();
    EXPECT_FALSE(
        DetailsShown(window).contains(QRegularExpression("[\\x00-\\x09\\x0B-\\x1F\\x7F-\\x9F]")));
    EXPECT_TRUE(window.Text().startsWith(rows.join('\n') + '\n'));
}

// The shell's "open" reports what the desktop did; a handler that takes the
// file is a desktop that can open it.
TEST(CertificateWindow, ShellOpenAnswersWhetherTheDesktopTookTheFile) {
    OpenRecorder recorder;
    // Qt keeps a pointer to the recorder for the whole process, so the handler must be taken out
    // again before the recorder goes out of scope.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    ShellDesktopOpen shell;
    EXPECT_TRUE(shell.Open(QStringLiteral("/tmp/Temp.crt")));
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(recorder.opened, 1);
}

// Category and text in order of arrival. It is global because a Qt message handler is a plain
// function and cannot carry state; it has no lock, so a test must join its other threads before it
// reads the list.
QList<std::pair<QString, QString>> captured;

void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    captured.append({QString::fromLatin1(context.category), message});
}

TEST(DesktopMessages, GoToTheirOwnCategoryOffByDefault) {
    // Has to come before the filter rule below, which switches the category on.
    EXPECT_FALSE(lcDesktop().isWarningEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("vennik.desktop.warning=true"));
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    WithDesktopMessages([] {
        qWarning("Unable to detect a launcher for 'file:///tmp/Temp.crt'");
        // Another thread's message is not the desktop's.
        std::thread other([] { qWarning("from another thread"); });
        other.join();
    });
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // The other thread's message was written second but arrives first: it goes straight to the
    // handler, while the desktop's is held until the work has ended and then logged under its own
    // category.
    const QList<std::pair<QString, QString>> expected = {
        {"default", "from another thread"},
        {"vennik.desktop", "Unable to detect a launcher for 'file:///tmp/Temp.crt'"},
    };
    EXPECT_EQ(captured, expected);
}

// A desktop call that fails with an exception leaves the program's own
// handler in place, not one that reaches a capture long gone.
TEST(DesktopMessages, HandlerPutBackWhenTheWorkThrows) {
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    EXPECT_THROW(WithDesktopMessages([] { throw std::runtime_error("no desktop"); }),
                 std::runtime_error);
    qWarning("after the work");
    // Installing a handler returns the one it replaces, so this call both restores the old handler
    // and reveals which one the failed work left behind.
    const QtMessageHandler left = qInstallMessageHandler(previous);
    EXPECT_EQ(left, &Capture);
    const QList<std::pair<QString, QString>> expected = {{"default", "after the work"}};
    EXPECT_EQ(captured, expected);
}

} // namespace

#include "certificate_window_test.moc"
