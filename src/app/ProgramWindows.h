#pragma once
// The five windows of a run, created in the program's order: the main window
// (shown at once, centred), the progress dialog, the card-removed notice,
// the communication-error dialog and the card monitor (hidden); then the
// main window's InitWindow. They live until the loop has ended.

#include <memory>
#include <string>
#include <vector>

class CardAccess;
class CertificateMenu;
class TCardInit;
class TCardRemErr;
class TKomErr;
class TMainForm;
class TMonForm;

class ProgramWindows {
public:
    // access must be installed for the card functions and outlive the windows.
    ProgramWindows(CardAccess& access, std::vector<std::string> arguments);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TMainForm& MainForm() const { return *mainForm_; }
    TCardInit& CardInit() const { return *cardInit_; }
    TCardRemErr& CardRemErr() const { return *cardRemErr_; }
    TKomErr& KomErr() const { return *komErr_; }
    TMonForm& MonForm() const { return *monForm_; }
    CertificateMenu& Certificate() const { return *certificateMenu_; }

private:
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TCardInit> cardInit_;
    std::unique_ptr<TCardRemErr> cardRemErr_;
    std::unique_ptr<TKomErr> komErr_;
    std::unique_ptr<TMonForm> monForm_;
    std::unique_ptr<CertificateMenu> certificateMenu_;
};
