// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/certificate/CertificateMenu.h"

#include <QAction>

// Binds three menu actions to the certificate commands and falls back to a window of its own when
// the desktop cannot open the certificate. Each trigger goes through Run, which executes the
// command under the guarded delivery with the menu's prompt. The bytes, Base64 text and serial
// number are asked of the sources at that moment, not at construction. Follow ties the fallback
// window to one session at a time.
CertificateMenu::CertificateMenu(QWidget* window, QAction* anzeigen1, QAction* binr1,
                                 QAction* base641, Sources sources, ErrorPrompt prompt,
                                 DesktopOpen* desktop)
    : window_(window), dialog_(window),
      commands_(dialog_, desktop != nullptr ? *desktop : shellDesktop_),
      sources_(std::move(sources)), prompt_(std::move(prompt)) {
    // The menu is no QObject, so the action serves as context and the connection would outlive the
    // menu; it is kept for the destructor to cut.
    connections_.push_back(QObject::connect(anzeigen1, &QAction::triggered, anzeigen1,
                                            [this] { Run([this] { Show(); }); }));
    connections_.push_back(QObject::connect(binr1, &QAction::triggered, binr1, [this] {
        Run([this] { commands_.binr1Click(sources_.certificateBytes(), sources_.serialNumber()); });
    }));
    connections_.push_back(QObject::connect(base641, &QAction::triggered, base641, [this] {
        Run([this] {
            commands_.base641Click(sources_.certificateBase64(), sources_.serialNumber());
        });
    }));
}

CertificateMenu::~CertificateMenu() {
    // The connected lambdas capture this, so a signal arriving after destruction would reach a
    // dead object.
    QObject::disconnect(followed_);
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
}

// The desktop's viewer first, as ever; a desktop without one for the file
// would otherwise leave the user without a word.
void CertificateMenu::Show() {
    // Fetched once, so the desktop's viewer and the fallback window get the same certificate.
    const std::string bytes = sources_.certificateBytes();
    if (commands_.Anzeigen1Click(bytes)) {
        return;
    }
    if (!certificateWindow_) {
        certificateWindow_ = new CertificateWindow(window_);
    }
    certificateWindow_->ShowCertificate(bytes, language_);
}

void CertificateMenu::Follow(const CardSession& session) {
    // Without this the session followed before could still hide the window; on the first call the
    // connection is empty and nothing happens.
    QObject::disconnect(followed_);
    if (certificateWindow_) {
        certificateWindow_->hide();
    }
    followed_ = QObject::connect(&session, &CardSession::DataReplaced, [this] {
        if (certificateWindow_) {
            certificateWindow_->hide();
        }
    });
}

// The error is reported here, so no exception crosses Qt's signal delivery.
void CertificateMenu::Run(const std::function<void()>& command) {
    DeliverGuarded(
        [&] {
            command();
            return true;
        },
        prompt_);
}
