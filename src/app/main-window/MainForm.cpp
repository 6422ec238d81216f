// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/MainForm.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/StatusDialogs.h"
#include "app/certificate/CertificateMenu.h"
#include "app/desktop/QtTranslation.h"
#include "app/look/ProgramArt.h"
#include "app/look/RoundPanels.h"
#include "app/main-window/CardViewRendering.h"
#include "app/main-window/MainFormNames.h"
#include "app/main-window/ReaderMenu.h"
#include "app/main-window/ShownReadFile.h"
#include "app/main-window/TreeNodes.h"
#include "app/overview/MonthOverviewWindow.h"
#include "card/CardFunc.h"
#include "card/CardMessages.h"
#include "data/read/QuietReadWindow.h"
#include "data/store/LanguageChoice.h"
#include "util/Language.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

TMainForm::TMainForm(CardAccess& card, std::vector<std::string> arguments, QString readFile)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      arguments_(std::move(arguments)), startFile_(std::move(readFile)), session_(card) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vennik"));
    setWindowIcon(ProgramIcon());
    controls_ = BuildMainFormControls(*this);
    NameMainFormControls(controls_, Language::German);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QAction* monitorItem = controls_.kartenMonitor1;
    connect(monitorItem, &QAction::triggered, this, [this, monitorItem] {
        // The toggle reads the check mark as it was before the click.
        monitorItem->setChecked(!monitorItem->isChecked());
        Guarded([this] { KartenMonitor1Click(); });
    });
    new ReaderMenu(*controls_.leser1, card, [this](const std::string& reader) {
        Guarded([this, &reader] { ChooseReader(reader); });
    });
    connect(controls_.neuEinlesen1, &QAction::triggered, this,
            [this] { Guarded([this] { ReadCardAgain(); }); });
    connect(controls_.beenden1, &QAction::triggered, this, [this] { close(); });
    connect(controls_.qorElements, &QTreeWidget::currentItemChanged, this,
            [this] { Guarded([this] { QOR_ElementsChange(); }); });
    connect(controls_.monatsuebersicht1, &QAction::triggered, this,
            [this] { Guarded([this] { MonthOverview()->Open(); }); });
    connect(controls_.lesungSpeichern1, &QAction::triggered, this,
            [this] { Guarded([this] { SaveReadClick(); }); });
    connect(controls_.lesungOeffnen1, &QAction::triggered, this,
            [this] { Guarded([this] { OpenReadFileClick(); }); });
    connect(controls_.vergleichen1, &QAction::triggered, this,
            [this] { Guarded([this] { CompareWithClick(); }); });
    connect(controls_.alleKartenSpeichern1, &QAction::triggered, this,
            [this] { Guarded([this] { SaveAllCardsClick(); }); });
    // What a save of the card keeps: the last read, when it went through whole.
    connect(&session_, &CardSession::ReadFinished, this, [this](bool complete) {
        cardReadWhole_ = complete;
        ShowSaveItem();
    });
    connect(&session_, &CardSession::DataReplaced, this, [this] {
        cardReadWhole_ = false;
        ShowSaveItem();
    });
    setAcceptDrops(true);
    RefreshCardView();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(200);
    connect(timer1_, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    FormCreate();
}

TMainForm::~TMainForm() = default;

MonthOverviewWindow* TMainForm::MonthOverview() {
    if (monthOverview_ == nullptr) {
        monthOverview_ = new MonthOverviewWindow(session_, this, controls_.qorElements);
        if (file_ != nullptr) {
            FollowShown();
        }
    }
    return monthOverview_;
}

void TMainForm::FormCreate() {
    timer1_->start();
}

void TMainForm::InitWindow() {
    RoundPanels(this);
    const bool showMonitor =
        !arguments_.empty() && (arguments_.front() == "-M" || arguments_.front() == "-m");
    controls_.kartenMonitor1->setChecked(showMonitor);
    ShowMonitor(1, showMonitor ? 1 : 0);
    ApplyMainFormColours(controls_);
    background_ = PaintMainFormBackground(controls_);
    // Moved to a screen of another pixel ratio, the window gets the card
    // picture drawn and the background laid out for that screen.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
        controls_.image1->setPixmap(CardPicture(devicePixelRatio()));
        ShowMainFormBackground(controls_, background_);
    });
}

void TMainForm::Timer1Timer() {
    timer1_->stop();
    SetNotifyWindow(this);

    loadLang(ChooseLanguage(JoinArguments(arguments_), GetLocaleCode()));
    if (!startFile_.isEmpty() && OpenReadFile(startFile_)) {
        WatchBesideFile();
        return;
    }
    ScanForCard();
}

// A scan that raises an error is a communication error, like one that
// finds no card.
bool TMainForm::ScanFails(const std::function<std::int32_t()>& scan) {
    try {
        return scan() != 0;
    } catch (...) {
        return true;
    }
}

void TMainForm::ScanForCard() {
    if (ScanFails([this] { return session_.Start(); })) {
        ShowCommunicationError();
    }
}

// A scan inside a read, or inside the month overview's fetch, would send its
// commands between theirs and take the card from under them.
bool TMainForm::CardBusy() const {
    return session_.Reading() || savingFetch_ ||
           (monthOverview_ != nullptr && monthOverview_->Fetching());
}

void TMainForm::ChooseReader(const std::string& reader) {
    if (CardBusy()) {
        return;
    }
    ShowCardView();
    // Only the reader chosen is scanned: a card read in another would pass
    // for its card.
    if (ScanFails([this, &reader] { return session_.Card().StartCardIn(reader); })) {
        // No reader is read now; the card shown was the one read before.
        session_.CardRemoved(*this);
        ShowReaderWithoutQor(reader);
    }
}

// As if the card had just been inserted: the reader being read is scanned
// first, so that with several cards in several readers the same card is read.
void TMainForm::ReadCardAgain() {
    if (CardBusy()) {
        return;
    }
    // From a file's view, the way back to the card.
    ShowCardView();
    const std::string reader = session_.Card().Connector().SelectedReader();
    if (!reader.empty()) {
        session_.Card().SetPreferredReader(reader);
    }
    ScanForCard();
}

void TMainForm::KartenMonitor1Click() {
    QAction* monitorItem = controls_.kartenMonitor1;
    if (monitorItem->isChecked()) {
        monitorItem->setChecked(false);
        ShowMonitor(1, 0);
    } else {
        monitorItem->setChecked(true);
        ShowMonitor(1, 1);
    }
}

void TMainForm::loadLang(const std::string& code) {
    const Language language = LanguageOfCode(code);
    if (dialogs_ != nullptr) {
        dialogs_->SetLanguage(language);
    }
    session_.SetLanguage(language);
    if (file_ != nullptr) {
        file_->read->Session().SetLanguage(language);
    }
    LoadQtTranslation(language);
    NameMainFormControls(controls_, language);
    emit LanguageChosen(language);
    if (certificateMenu_ != nullptr) {
        certificateMenu_->SetLanguage(language);
    }
    if (language != Language::German) {
        if (certificateMenu_ != nullptr) {
            certificateMenu_->SaveDialog().SetFilter(ByLanguage<const char*>(
                language, "", "Fichier Certificat(*.crt)|*.crt", "Certificate file (*.crt)|*.crt"));
        }
        RefreshTree();
    }
}

void TMainForm::CardReady() {
    if (file_ != nullptr && keepFileOverCard_) {
        keepFileOverCard_ = false;
        return;
    }
    keepFileOverCard_ = false;
    // A card put in replaces the file shown, as it replaces a card.
    ShowCardView();
    session_.CardReady(*this);
}

void TMainForm::CardRemoved() {
    keepFileOverCard_ = false;
    if (file_ != nullptr) {
        // The card was not shown: its data goes unseen, and no notice says
        // a card went that the window does not show.
        QuietReadWindow unseen;
        session_.CardRemoved(unseen);
        return;
    }
    if (dialogs_ != nullptr) {
        // The notice says what happened; an earlier communication error
        // (a read the removal cut short) would only contradict it.
        dialogs_->komErr.Hide();
        TCardRemErr& notice = dialogs_->cardRemErr.Get();
        notice.show();
        notice.raise();
    }
    controls_.qorElements->collapseAll();
    session_.CardRemoved(*this);
}

// A conversion error of a month's report ends the handler after the title
// line: the window shows what the memo holds, then the error goes on to the
// general error report (Guarded).
void TMainForm::QOR_ElementsChange() {
    if (refreshing_) {
        return;
    }
    QTreeWidget& tree = *controls_.qorElements;
    try {
        ShownSession().Select(AbsoluteIndex(tree, tree.currentItem()));
    } catch (...) {
        RefreshCardView();
        throw;
    }
    RefreshCardView();
    TellMissingAnswer();
}

void TMainForm::ShowProgress() {
    if (dialogs_ != nullptr) {
        dialogs_->cardInit.Get().show();
    }
}

void TMainForm::SetProgress(int position) {
    if (dialogs_ != nullptr) {
        dialogs_->cardInit.Get().SetProgress(position);
    }
}

void TMainForm::HideProgress() {
    if (dialogs_ != nullptr) {
        dialogs_->cardInit.Hide();
    }
}

void TMainForm::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void TMainForm::ShowCommunicationError() {
    ShowReaderWithoutQor({});
}

void TMainForm::ShowReaderWithoutQor(const std::string& reader) {
    if (dialogs_ != nullptr) {
        TKomErr& dialog = dialogs_->komErr.Get();
        dialog.SetCardInUse(session_.Card().CardInUseReader());
        dialog.SetReaderWithoutQor(reader);
        dialog.show();
    }
}

void TMainForm::HideCardNotices() {
    if (dialogs_ != nullptr) {
        dialogs_->komErr.Hide();
        dialogs_->cardRemErr.Hide();
    }
}

void TMainForm::RefreshCardView() {
    RefreshTree();
    RenderValue(View().Value(), *controls_.value);
    SetTaxIdCaption(View().TaxIdLabel());
    RenderReadSource();
    controls_.zertifikat1->menuAction()->setVisible(View().Zertifikat1Visible());
    ShowSaveItem();
}

void TMainForm::ShowSaveItem() {
    controls_.lesungSpeichern1->setEnabled(file_ != nullptr || cardReadWhole_);
    controls_.vergleichen1->setEnabled(file_ != nullptr || cardReadWhole_);
}

void TMainForm::RefreshTree() {
    refreshing_ = true;
    RenderTree(View().Tree(), View().Selected(), *controls_.qorElements);
    refreshing_ = false;
}

void TMainForm::SetTaxIdCaption(const std::string& text) {
    RenderTaxIdCaption(text, *controls_.taxIdLabel, controls_.client->width());
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == WM_CARD_READY) {
        Guarded([this] { CardReady(); });
        return true;
    }
    if (event->type() == WM_CARD_REMOVED) {
        Guarded([this] { CardRemoved(); });
        return true;
    }
    return QMainWindow::event(event);
}

// Between the sender and these handlers lie frames of Qt's widget library,
// which is built without exception support: an error must not unwind through
// them, so it is reported before the handler returns.
void TMainForm::Guarded(const std::function<void()>& handler) {
    DeliverGuarded(
        [&] {
            handler();
            return true;
        },
        errorPrompt_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0);
}
