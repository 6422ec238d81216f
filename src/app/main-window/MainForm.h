// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/main-window: the main window: its controls and their names for a
// screen reader, the element tree as drawn, the reader menu.
//
// The main window (its controls: MainFormControls.h). It runs the start-up
// step 200 ms after the loop starts, answers the card monitor's two card
// messages through its card session, and draws the session's card view
// into its controls (CardViewRendering.h) after every change.

#include "app/desktop/ErrorReport.h"
#include "app/look/ElidedLabel.h"
#include "app/main-window/MainFormControls.h"
#include "data/read/CardReadWindow.h"
#include "data/read/CardSession.h"
#include "util/Language.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class CertificateMenu;
class MonthOverviewWindow;
class QTimer;
struct StatusDialogs;

class TMainForm : public QMainWindow, public CardReadWindow {
    Q_OBJECT
public:
    // card: the card-access module, which outlives the window; arguments:
    // the command line without the program's own path.
    TMainForm(CardAccess& card, std::vector<std::string> arguments);
    ~TMainForm() override;

    // The status dialogs belong to the program's windows; the main window
    // shows and hides them from here on.
    void AttachDialogs(StatusDialogs* dialogs) { dialogs_ = dialogs; }
    // The "Zertifikat" menu's commands; loadLang gives its save dialog the filter.
    void AttachCertificateMenu(CertificateMenu* menu) { certificateMenu_ = menu; }
    void InitWindow();
    void Timer1Timer();
    void KartenMonitor1Click();
    void loadLang(const std::string& code);
    void CardReady();
    void CardRemoved();
    // Reads the card in reader, as at start-up; ignored while a read or the
    // month overview's fetch runs.
    void ChooseReader(const std::string& reader);
    // "Karte neu einlesen": scans and reads as a new insertion would; ignored
    // while a read or the month overview's fetch runs.
    void ReadCardAgain();

    // Where an error raised in one of the window's handlers is shown; the
    // general error report unless a test answers it.
    void SetErrorPrompt(ErrorPrompt prompt) { errorPrompt_ = std::move(prompt); }

    // Shows text (Windows-1252) below the card picture; the label's width follows it.
    void SetTaxIdCaption(const std::string& text);

    // The card the window shows, read in the window's language.
    const CardSession& Session() const { return session_; }
    CardSession& Session() { return session_; }
    // What the window shows of the card; the widgets render it.
    CardView& View() { return session_.View(); }

    // CardReadWindow, for the read sequence.
    void ShowProgress() override;
    void SetProgress(int position) override;
    void HideProgress() override;
    void ProcessPendingEvents() override;
    void ShowCommunicationError() override;
    // The communication error naming the reader chosen, which holds no QOR
    // card; an empty reader names none.
    void ShowReaderWithoutQor(const std::string& reader);
    void HideCardNotices() override;
    void RefreshCardView() override;
    bool ReadAbandoned() const override { return session_.ReadAbandoned(); }

    QWidget* Client() const { return controls_.client; }
    QLabel* QORLabel1() const { return controls_.qorLabel1; }
    QLabel* QORLabel2() const { return controls_.qorLabel2; }
    QLabel* Image1() const { return controls_.image1; }
    ElidedLabel* TaxIdLabel() const { return controls_.taxIdLabel; }
    TPanel* tlabel() const { return controls_.tlabel; }
    QTreeWidget* QOR_Elements() const { return controls_.qorElements; }
    QSplitter* Splitter1() const { return controls_.splitter1; }
    QPlainTextEdit* Value() const { return controls_.value; }
    QTimer* Timer1() const { return timer1_; }
    QMenu* Ansicht1() const { return controls_.ansicht1; }
    QAction* KartenMonitor1() const { return controls_.kartenMonitor1; }
    QMenu* Leser1() const { return controls_.leser1; }
    QAction* Monatsuebersicht1() const { return controls_.monatsuebersicht1; }
    QAction* NeuEinlesen1() const { return controls_.neuEinlesen1; }
    QAction* Beenden1() const { return controls_.beenden1; }
    // The month overview, a window of its own over the same card session,
    // built on first use: its chart and print widgets cost start-up time a
    // window nobody has opened yet does not need.
    MonthOverviewWindow* MonthOverview();
    QMenu* Zertifikat1() const { return controls_.zertifikat1; }
    QAction* Anzeigen1() const { return controls_.anzeigen1; }
    QMenu* Speichern1() const { return controls_.speichern1; }
    QAction* binr1() const { return controls_.binr1; }
    QAction* base641() const { return controls_.base641; }

    // The client area's background: the gradient drawn at start-up.
    const QImage& Background() const { return background_; }

signals:
    // loadLang chose language: the windows outside the main window's reach
    // (the card monitor) follow it.
    void LanguageChosen(Language language);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler that Qt calls; an error it raises goes to errorPrompt_.
    void Guarded(const std::function<void()>& handler);
    void FormCreate();
    void QOR_ElementsChange();
    void RefreshTree();
    // The reader scan, with the communication error when it finds no card.
    void ScanForCard();
    static bool ScanFails(const std::function<std::int32_t()>& scan);
    bool CardBusy() const;

    std::vector<std::string> arguments_;
    CardSession session_;
    CertificateMenu* certificateMenu_ = nullptr;
    ErrorPrompt errorPrompt_ = ReportError;
    // Set while the widgets follow the model, so their signals do not feed back.
    bool refreshing_ = false;
    MainFormControls controls_;
    QImage background_;
    StatusDialogs* dialogs_ = nullptr;
    QTimer* timer1_ = nullptr;
    MonthOverviewWindow* monthOverview_ = nullptr;
};
