/*
 * Connects three menu actions to the certificate commands. Each trigger passes through Run, which
 * turns an exception into a prompt. The bytes or Base64 text are fetched only when a command runs,
 * so they are current at that moment.
 */
#include "app/CertificateMenu.h"

#include <QAction>

// A null desktop selects the built-in shellDesktop_.
CertificateMenu::CertificateMenu(QWidget* window, QAction* anzeigen1, QAction* binr1,
                                 QAction* base641, Source certificateBytes,
                                 Source certificateBase64, ErrorPrompt prompt, DesktopOpen* desktop)
    : window_(window), dialog_(window),
      commands_(dialog_, desktop != nullptr ? *desktop : shellDesktop_),
      certificateBytes_(std::move(certificateBytes)),
      certificateBase64_(std::move(certificateBase64)), prompt_(std::move(prompt)) {
    // The action is the connection's context, so Qt drops the connection when the action dies, but
    // not when this object does.
    connections_.push_back(QObject::connect(anzeigen1, &QAction::triggered, anzeigen1,
                                            [this] { Run([this] { Show(); }); }));
    connections_.push_back(QObject::connect(binr1, &QAction::triggered, binr1, [this] {
        Run([this] { commands_.binr1Click(certificateBytes_()); });
    }));
    connections_.push_back(QObject::connect(base641, &QAction::triggered, base641, [this] {
        Run([this] { commands_.base641Click(certificateBase64_()); });
    }));
}

// The lambdas hold this, and the actions may outlive it; a connection left in place would call
// into a destroyed object.
CertificateMenu::~CertificateMenu() {
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
}

// The desktop's viewer first, as ever; a desktop without one for the file
// would otherwise leave the user without a word.
void CertificateMenu::Show() {
    const std::string bytes = certificateBytes_();
    if (commands_.Anzeigen1Click(bytes)) {
        return;
    }
    // The window is created at the first need and reused afterwards.
    if (!certificateWindow_) {
        certificateWindow_ = new CertificateWindow(window_);
    }
    certificateWindow_->ShowCertificate(bytes, language_);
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
