// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Zertifikat" menu's three commands bound to the main window's actions
// Anzeigen1, binr1 and base641, each through the general error report, so a
// file that cannot be written shows as a message naming it. When the desktop
// cannot open Temp.crt, "Anzeigen" shows the certificate window instead.

#include "app/certificate/CertificateDialogs.h"
#include "app/certificate/CertificateWindow.h"
#include "app/desktop/ErrorReport.h"
#include "data/certificate/CertificateCommands.h"
#include "data/read/CardSession.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QWidget;

class CertificateMenu {
public:
    // Give the current certificate bytes, Base64 text and the card's serial
    // number when a command runs.
    using Source = std::function<std::string()>;
    struct Sources {
        Source certificateBytes;
        Source certificateBase64;
        Source serialNumber;
    };

    // desktop: the desktop's "open"; the shell's when none is given.
    CertificateMenu(QWidget* window, QAction* anzeigen1, QAction* binr1, QAction* base641,
                    Sources sources, ErrorPrompt prompt = ReportError,
                    DesktopOpen* desktop = nullptr);
    ~CertificateMenu();
    CertificateMenu(const CertificateMenu&) = delete;
    CertificateMenu& operator=(const CertificateMenu&) = delete;

    // The language of the certificate window's texts.
    void SetLanguage(Language language) { language_ = language; }
    // CertSaveDialog: the language sets its filter.
    FileCertSaveDialog& SaveDialog() { return dialog_; }
    CertificateCommands& Commands() { return commands_; }
    // From now on the certificate window closes whenever the session's card
    // data goes: what it shows belongs to a card that was pulled or is being
    // read anew. session outlives the menu or the next call, which follows
    // another session instead (the card's, or a read file's) and closes the
    // window at once, as its data went from the screen.
    void Follow(const CardSession& session);
    // The certificate window, once "Anzeigen" needed it; null before.
    CertificateWindow* Window() const { return certificateWindow_; }

private:
    void Run(const std::function<void()>& command);
    void Show();

    QPointer<QWidget> window_;
    FileCertSaveDialog dialog_;
    ShellDesktopOpen shellDesktop_;
    CertificateCommands commands_;
    // A child of the window, built on first use.
    QPointer<CertificateWindow> certificateWindow_;
    Sources sources_;
    ErrorPrompt prompt_;
    Language language_ = Language::German;
    std::vector<QMetaObject::Connection> connections_;
    QMetaObject::Connection followed_;
};
