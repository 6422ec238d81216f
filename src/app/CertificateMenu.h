#pragma once
// The "Zertifikat" menu's three commands bound to the main window's actions
// Anzeigen1, binr1 and base641, each through the general error report, so a
// file that cannot be written shows as a message naming it.

#include "app/CertificateDialogs.h"
#include "app/ErrorReport.h"
#include "data/CertificateCommands.h"

#include <QMetaObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QWidget;

class CertificateMenu {
public:
    // Give the current certificate bytes and Base64 text when a command runs.
    using Source = std::function<std::string()>;

    CertificateMenu(QWidget* window, QAction* anzeigen1, QAction* binr1, QAction* base641,
                    Source certificateBytes, Source certificateBase64,
                    ErrorPrompt prompt = ReportError);
    ~CertificateMenu();
    CertificateMenu(const CertificateMenu&) = delete;
    CertificateMenu& operator=(const CertificateMenu&) = delete;

    // CertSaveDialog: the language sets its filter.
    FileCertSaveDialog& SaveDialog() { return dialog_; }
    CertificateCommands& Commands() { return commands_; }

private:
    void Run(const std::function<void()>& command);

    FileCertSaveDialog dialog_;
    ShellDesktopOpen desktop_;
    CertificateCommands commands_;
    Source certificateBytes_;
    Source certificateBase64_;
    ErrorPrompt prompt_;
    std::vector<QMetaObject::Connection> connections_;
};
