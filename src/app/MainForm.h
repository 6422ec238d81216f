#pragma once
// The main window: the lowered panel with the element tree and the value
// memo, the two-line logo, the card picture and the tax payer label, the
// menu "Ansicht" / "Zertifikat". It runs the start-up step 200 ms after the
// loop starts and answers the card monitor's two card messages.

#include "app/ErrorReport.h"
#include "data/CardReadWindow.h"
#include "data/CardSession.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CertificateMenu;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTimer;
class QTreeWidget;
class TCardInit;
class TCardRemErr;
class TKomErr;
class TPanel;

class TMainForm : public QMainWindow, public CardReadWindow {
    Q_OBJECT
public:
    // card: the card-access module, which outlives the window; arguments:
    // the command line without the program's own path.
    TMainForm(CardAccess& card, std::vector<std::string> arguments);
    ~TMainForm() override;

    // The dialogs are created after the main window; it reaches them from here on.
    void AttachDialogs(TCardInit* cardInit, TCardRemErr* cardRemErr, TKomErr* komErr);
    // The "Zertifikat" menu's commands; loadLang gives its save dialog the filter.
    void AttachCertificateMenu(CertificateMenu* menu) { certificateMenu_ = menu; }
    void InitWindow();
    void Timer1Timer();
    void KartenMonitor1Click();
    void loadLang(const std::string& code);
    void CardReady();
    void CardRemoved();

    // Where an error raised in one of the window's handlers is shown; the
    // general error report unless a test answers it.
    void SetErrorPrompt(ErrorPrompt prompt) { errorPrompt_ = std::move(prompt); }

    // Shows text (Windows-1252) below the card picture; the label's width follows it.
    void SetTaxIdCaption(const std::string& text);

    // The card the window shows, read in the window's language.
    const CardSession& Session() const { return session_; }
    // What the window shows of the card; the widgets render it.
    CardView& View() { return session_.View(); }

    // CardReadWindow, for the read sequence.
    void ShowProgress() override;
    void SetProgress(int position) override;
    void HideProgress() override;
    void ProcessPendingEvents() override;
    void ShowCommunicationError() override;
    void HideCardNotices() override;
    void RefreshCardView() override;
    bool ReadAbandoned() const override { return session_.ReadAbandoned(); }

    QWidget* Client() const { return client_; }
    QLabel* QORLabel1() const { return qorLabel1_; }
    QLabel* QORLabel2() const { return qorLabel2_; }
    QLabel* Image1() const { return image1_; }
    QLabel* TaxIdLabel() const { return taxIdLabel_; }
    TPanel* tlabel() const { return tlabel_; }
    QTreeWidget* QOR_Elements() const { return qorElements_; }
    QSplitter* Splitter1() const { return splitter1_; }
    QPlainTextEdit* Value() const { return value_; }
    QTimer* Timer1() const { return timer1_; }
    QMenu* Ansicht1() const { return ansicht1_; }
    QAction* KartenMonitor1() const { return kartenMonitor1_; }
    QMenu* Zertifikat1() const { return zertifikat1_; }
    QAction* Anzeigen1() const { return anzeigen1_; }
    QMenu* Speichern1() const { return speichern1_; }
    QAction* binr1() const { return binr1_; }
    QAction* base641() const { return base641_; }

    // The client area's background: the gradient drawn at start-up.
    const QImage& Background() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler that Qt calls; an error it raises goes to errorPrompt_.
    void Guarded(const std::function<void()>& handler);
    void BuildMenu();
    void BuildControls();
    void FormCreate();
    void ApplyColours();
    void PaintBackground();
    void ConnectCardView();
    void QOR_ElementsChange();
    void RefreshTree();
    void RefreshValue();

    std::vector<std::string> arguments_;
    CardSession session_;
    CertificateMenu* certificateMenu_ = nullptr;
    ErrorPrompt errorPrompt_ = ReportError;
    // Set while the widgets follow the model, so their signals do not feed back.
    bool refreshing_ = false;
    std::unique_ptr<QImage> background_;
    TCardInit* cardInit_ = nullptr;
    TCardRemErr* cardRemErr_ = nullptr;
    TKomErr* komErr_ = nullptr;

    QWidget* client_ = nullptr;
    QLabel* qorLabel1_ = nullptr;
    QLabel* qorLabel2_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* taxIdLabel_ = nullptr;
    TPanel* tlabel_ = nullptr;
    QTreeWidget* qorElements_ = nullptr;
    QSplitter* splitter1_ = nullptr;
    QPlainTextEdit* value_ = nullptr;
    QTimer* timer1_ = nullptr;
    QMenu* ansicht1_ = nullptr;
    QAction* kartenMonitor1_ = nullptr;
    QMenu* zertifikat1_ = nullptr;
    QAction* anzeigen1_ = nullptr;
    QMenu* speichern1_ = nullptr;
    QAction* binr1_ = nullptr;
    QAction* base641_ = nullptr;
};
