// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/main-window: the main window: its controls and their names for a
// screen reader, the element tree as drawn, the reader menu.
//
// The main window (its controls: MainFormControls.h). It runs the start-up
// step 200 ms after the loop starts, answers the card monitor's two card
// messages through its card session, and draws the session's card view
// into its controls (CardViewRendering.h) after every change.
//
// It may show a read file instead (MainFormReadFile.cpp): the file's replay
// is a card session of its own beside the card's, whose connector and watch
// keep running. The windows that follow a session (the certificate menu, the
// month overview) follow the one shown, and are told when it changes.

#include "app/desktop/ErrorReport.h"
#include "app/look/ElidedLabel.h"
#include "app/main-window/MainFormControls.h"
#include "data/read/CardReadWindow.h"
#include "data/read/CardSession.h"
#include "util/Language.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CertificateMenu;
class ComparisonWindow;
class MonthOverviewWindow;
class QFileDialog;
class QTimer;
class ReplayedRead;
class SaveAllCardsWindow;
struct ReadFileRefusal;
struct SavedRead;
struct ShownReadFile;
struct StatusDialogs;

class TMainForm : public QMainWindow, public CardReadWindow {
    Q_OBJECT
public:
    // card: the card-access module, which outlives the window; arguments:
    // the command line without the program's own path and without readFile,
    // a read file to show at start-up instead of reading the card.
    TMainForm(CardAccess& card, std::vector<std::string> arguments, QString readFile = {});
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

    // "Lesung öffnen…": the file at path checked and replayed; shown in
    // place of what the window showed, or refused with the check it failed
    // in a message to the error prompt, leaving the view as it was. Ignored
    // while a read or a fetch runs. True when it is shown.
    bool OpenReadFile(const QString& path);
    // The card's view again in place of a file's; nothing when none is shown.
    void ShowCardView();
    // The read file shown; null while the window shows the card.
    const ReplayedRead* ShownFile() const;
    // "Lesung speichern…": the read to save, then the save dialog, then the
    // file written whole. From the card every booked month's report not
    // asked yet is fetched first; a file's read is saved as it was kept.
    void SaveReadClick();
    void OpenReadFileClick();
    // "Vergleichen mit…": the read shown (from the card every booked month's
    // report fetched first, as "Lesung speichern…" does) compared with a
    // read file chosen; the one read earlier is the older. Ignored while a
    // read or a fetch runs; a file refused is told as "Lesung öffnen…" tells it.
    void CompareWithClick();
    // The window of the comparison, built on first use.
    ComparisonWindow* Comparison();
    // "Alle Karten speichern…": a folder, then every QOR card in every
    // reader saved there as a read file, a line per reader in the window of
    // the save. The card shown is saved through its own session, as "Lesung
    // speichern…" saves it; every other reader's card through a session of
    // its own on a thread of its own, its monitor lines behind its reader's
    // name. No file is replaced.
    void SaveAllCardsClick();
    // Null before the first save of every card.
    SaveAllCardsWindow* SaveAllCards() const { return saveAllCards_; }
    // The read "Lesung speichern…" writes, with every booked month's report;
    // none, with why in a message to the error prompt, when there is no
    // complete read or the fetch did not complete.
    std::optional<SavedRead> ReadToSave();
    // Built on first use; they open in the folder last used for a read file.
    QFileDialog& ReadSaveDialog();
    QFileDialog& ReadOpenDialog();

    // Where an error raised in one of the window's handlers is shown; the
    // general error report unless a test answers it.
    void SetErrorPrompt(ErrorPrompt prompt) { errorPrompt_ = std::move(prompt); }

    // Shows text (Windows-1252) below the card picture; the label's width follows it.
    void SetTaxIdCaption(const std::string& text);

    // The card in the reader, read in the window's language.
    const CardSession& Session() const { return session_; }
    CardSession& Session() { return session_; }
    // The session shown: the card's, or a read file's.
    CardSession& ShownSession();
    // What the window shows; the widgets render it.
    CardView& View() { return ShownSession().View(); }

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
    ElidedLabel* SavedReadLabel() const { return controls_.savedReadLabel; }
    TPanel* tlabel() const { return controls_.tlabel; }
    QTreeWidget* QOR_Elements() const { return controls_.qorElements; }
    QSplitter* Splitter1() const { return controls_.splitter1; }
    QPlainTextEdit* Value() const { return controls_.value; }
    QTimer* Timer1() const { return timer1_; }
    QMenu* Datei1() const { return controls_.datei1; }
    QAction* LesungSpeichern1() const { return controls_.lesungSpeichern1; }
    QAction* LesungOeffnen1() const { return controls_.lesungOeffnen1; }
    QAction* Vergleichen1() const { return controls_.vergleichen1; }
    QAction* AlleKartenSpeichern1() const { return controls_.alleKartenSpeichern1; }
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
    // A file dropped on the window is opened as a read file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    // The windows that follow a session follow the one shown now.
    void FollowShown();
    void Show(std::unique_ptr<ShownReadFile> file);
    // The title and the line under the picture for what is shown.
    void RenderReadSource();
    // "Lesung speichern…" is there to use while a file or a whole read is shown.
    void ShowSaveItem();
    // A message to the error prompt (UTF-8 of shown).
    void Tell(const QString& shown);
    // A refusal of the file at path in the interface language.
    void TellRefused(const QString& path, const ReadFileRefusal& refusal);
    // Once per file shown: the command a month node asked that the file
    // holds no answer to (a file edited by hand).
    void TellMissingAnswer();
    // The scan of start-up beside a file shown from the command line: the
    // watch starts, the card found is not read over the file.
    void WatchBesideFile();

    std::vector<std::string> arguments_;
    QString startFile_;
    CardSession session_;
    std::unique_ptr<ShownReadFile> file_;
    // The file shown before: a fetch of its months may still be on the
    // stack when a card replaces it.
    std::unique_ptr<ShownReadFile> retiredFile_;
    // The card's read is complete: what a save of the card keeps.
    bool cardReadWhole_ = false;
    bool savingFetch_ = false;
    // The start-up scan found a card beside a file shown: its card ready
    // leaves the file on the screen.
    bool keepFileOverCard_ = false;
    QString readFileFolder_;
    QPointer<QFileDialog> readSaveDialog_;
    QPointer<QFileDialog> readOpenDialog_;
    QPointer<QFileDialog> allCardsDialog_;
    SaveAllCardsWindow* saveAllCards_ = nullptr;
    bool savingAllCards_ = false;
    CertificateMenu* certificateMenu_ = nullptr;
    ErrorPrompt errorPrompt_ = ReportError;
    // Set while the widgets follow the model, so their signals do not feed back.
    bool refreshing_ = false;
    MainFormControls controls_;
    QImage background_;
    StatusDialogs* dialogs_ = nullptr;
    QTimer* timer1_ = nullptr;
    MonthOverviewWindow* monthOverview_ = nullptr;
    ComparisonWindow* comparison_ = nullptr;
};
