/*
 * Builds the main window first, because the dialogs take it as parent and the certificate menu
 * works on its actions, then attaches them to it as raw pointers. The destructor resets each
 * window itself instead of leaving the order to the member declarations.
 */
#include "app/ProgramWindows.h"

#include "app/CardInit.h"
#include "app/CardRemErr.h"
#include "app/CertificateMenu.h"
#include "app/DialogLook.h"
#include "app/KomErr.h"
#include "app/MainForm.h"
#include "app/MonForm.h"

ProgramWindows::ProgramWindows(CardAccess& access, std::vector<std::string> arguments)
    : mainForm_(std::make_unique<TMainForm>(access, std::move(arguments))) {
    mainForm_->show();
    CentreOn(mainForm_.get(), ScreenArea(mainForm_.get()));
    cardInit_ = std::make_unique<TCardInit>(mainForm_.get());
    cardRemErr_ = std::make_unique<TCardRemErr>(mainForm_.get());
    komErr_ = std::make_unique<TKomErr>(mainForm_.get());
    monForm_ = std::make_unique<TMonForm>(access);
    mainForm_->AttachDialogs(cardInit_.get(), cardRemErr_.get(), komErr_.get());
    TMainForm& main = *mainForm_;
    // Both callbacks refer to the main window and read its view only when called, so the menu must
    // not outlive mainForm_.
    certificateMenu_ = std::make_unique<CertificateMenu>(
        &main, main.Anzeigen1(), main.binr1(), main.base641(),
        [&main] { return main.View().CertificateBytes(); },
        [&main] { return main.View().Data().CertificateBase64; });
    main.AttachCertificateMenu(certificateMenu_.get());
    mainForm_->InitWindow();
}

// The monitor goes first so that no card message reaches a window being torn
// down; the dialogs go before the main window, which owns them as well.
ProgramWindows::~ProgramWindows() {
    monForm_.reset();
    mainForm_->AttachCertificateMenu(nullptr);
    certificateMenu_.reset();
    // Deleting a QObject takes it out of its parent's children, so mainForm_ does not delete these
    // again.
    komErr_.reset();
    cardRemErr_.reset();
    cardInit_.reset();
    mainForm_.reset();
}
