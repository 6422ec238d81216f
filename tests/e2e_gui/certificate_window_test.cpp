// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own certificate window on the rig: opened on the demo card's
// certificate (the offscreen desktop opens no file), it shows nothing of the
// card once the card is pulled, nor after the card is read anew.

#include "ViewerRig.h"

#include "app/card-status/CardRemErr.h"
#include "app/certificate/CertificateMenu.h"
#include "app/certificate/CertificateWindow.h"
#include "app/main-window/MainForm.h"

#include <QAction>

namespace {

// What the demo card's certificate shows: its subject, its serial number's
// end in the subject, the SHA-256 fingerprint's start, and its PEM text.
const char* const DemoCertificateTexts[] = {"QOR Demo Card 0000123", "DE0A1B2C3D", "EC:D6:14:7F",
                                            "BEGIN CERTIFICATE"};

TEST_F(ViewerRig, CertificateWindowShowsNothingOfAPulledCard) {
    SimCard card("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card.Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card.Output().toStdString();
    Main().Anzeigen1()->trigger();
    CertificateWindow* window = windows->Certificate().Window();
    ASSERT_NE(window, nullptr) << "the desktop took Temp.crt";
    ASSERT_TRUE(window->isVisible());
    for (const char* text : DemoCertificateTexts) {
        EXPECT_TRUE(VisibleTexts().contains(QString::fromUtf8(text))) << text;
    }

    card.Remove();
    ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }));
    EXPECT_FALSE(window->isVisible());
    for (const char* text : DemoCertificateTexts) {
        EXPECT_FALSE(VisibleTexts().contains(QString::fromUtf8(text))) << text;
    }

    card.Insert();
    ASSERT_TRUE(
        WaitUntil([&] { return !windows->CardRemErr().isVisible(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitForReadCard());
    ASSERT_TRUE(WaitUntilSettled());
    EXPECT_FALSE(window->isVisible()) << "read anew, the card opens no window by itself";
    Main().Anzeigen1()->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(VisibleTexts().contains(QStringLiteral("QOR Demo Card 0000123")));
}

} // namespace
