// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/card-status: the card's state as the user sees it: the card monitor
// and the dialogs for a card put in, pulled out or not answering.
//
// The three status dialogs of the main window (progress, card removed,
// communication error), each made the first time it is needed: the main
// window's first paint shows none of them, and fitting their labels loads
// fonts at four sizes. A dialog made late takes the language the program
// chose before, so it looks as if it had been there from the start.

#include "util/Language.h"

#include <QWidget>

#include <memory>
#include <optional>

template <class Dialog> class DialogOnFirstUse {
public:
    explicit DialogOnFirstUse(QWidget* mainWindow) : mainWindow_(mainWindow) {}

    Dialog& Get() {
        if (!dialog_) {
            dialog_ = std::make_unique<Dialog>(mainWindow_);
            if (language_) {
                dialog_->SetLanguage(*language_);
            }
        }
        return *dialog_;
    }
    // nullptr until the dialog is first needed: hiding it, or moving its
    // bar, need not make it.
    Dialog* IfMade() const { return dialog_.get(); }
    void Hide() {
        if (dialog_) {
            dialog_->hide();
        }
    }
    void SetLanguage(Language language) {
        language_ = language;
        if (dialog_) {
            dialog_->SetLanguage(language);
        }
    }
    void Destroy() { dialog_.reset(); }

private:
    QWidget* mainWindow_;
    std::optional<Language> language_;
    std::unique_ptr<Dialog> dialog_;
};

class TCardInit;
class TCardRemErr;
class TKomErr;

// mainWindow owns the dialogs once made; they go before it does (Destroy).
struct StatusDialogs {
    explicit StatusDialogs(QWidget* mainWindow);
    ~StatusDialogs();
    StatusDialogs(const StatusDialogs&) = delete;
    StatusDialogs& operator=(const StatusDialogs&) = delete;

    void SetLanguage(Language language);
    void Destroy();

    DialogOnFirstUse<TCardInit> cardInit;
    DialogOnFirstUse<TCardRemErr> cardRemErr;
    DialogOnFirstUse<TKomErr> komErr;
};
