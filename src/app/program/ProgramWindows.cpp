// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/ProgramWindows.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateMenu.h"
#include "app/desktop/ScreenPlacement.h"
#include "app/main-window/MainForm.h"

// Builds the windows of a run in the order they depend on each other and takes them down in the
// destructor. The main window comes first, as the dialogs and the certificate menu are given it at
// construction. The main window in turn gets plain pointers to the dialogs and the menu, which the
// destructor sets back to null before either goes.
ProgramWindows::ProgramWindows(CardAccess& access, std::vector<std::string> arguments,
                               const QString& readFile)
    : mainForm_(std::make_unique<TMainForm>(access, std::move(arguments), readFile)),
      dialogs_(mainForm_.get()) {
    mainForm_->show();
    CentreOn(mainForm_.get(), ScreenArea(mainForm_.get()));
    KeepOnScreen(mainForm_.get());
    monForm_ = std::make_unique<TMonForm>(access);
    TMonForm* monitor = monForm_.get();
    // The monitor is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    QObject::connect(mainForm_.get(), &TMainForm::LanguageChosen, monitor,
                     [monitor](Language language) { monitor->SetLanguage(language); });
    mainForm_->AttachDialogs(&dialogs_);
    TMainForm& main = *mainForm_;
    // The sources are functions, so the menu gets the view's data as it is when asked. They hold
    // main by reference, so the menu must go before the main window.
    certificateMenu_ = std::make_unique<CertificateMenu>(
        &main, main.Anzeigen1(), main.binr1(), main.base641(),
        CertificateMenu::Sources{[&main] { return main.View().CertificateBytes(); },
                                 [&main] { return main.View().Data().CertificateBase64; },
                                 [&main] { return main.View().Data().SerialNumber; }});
    certificateMenu_->Follow(main.Session());
    main.AttachCertificateMenu(certificateMenu_.get());
    // Comes last, so that the monitor, dialogs and menu are in place when it runs.
    mainForm_->InitWindow();
}

TCardInit& ProgramWindows::CardInit() const {
    return dialogs_.cardInit.Get();
}

TCardRemErr& ProgramWindows::CardRemErr() const {
    return dialogs_.cardRemErr.Get();
}

TKomErr& ProgramWindows::KomErr() const {
    return dialogs_.komErr.Get();
}

// The monitor goes first so that no card message reaches a window being torn
// down; the dialogs go before the main window, which owns them as well.
ProgramWindows::~ProgramWindows() {
    monForm_.reset();
    mainForm_->AttachCertificateMenu(nullptr);
    certificateMenu_.reset();
    mainForm_->AttachDialogs(nullptr);
    dialogs_.Destroy();
    mainForm_.reset();
}
