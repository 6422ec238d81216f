// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor window: the log Mess with one coloured line per event of
// the card traffic, and the menus "&Clear" (also Ctrl+L), "&Speichern…"
// (Ctrl+S) and "&Kopieren" (Ctrl+Shift+C). Its log and card events live in
// the card layer (CardMonitor); the window is their surface. Closing it only
// hides it, and it goes on logging. Most runs never show it, so its log and
// menus are built when it is first shown (or first asked for); until then
// the lines wait in memory under the same rules. Saving and copying write
// every line the monitor holds, shown or not yet, each behind its colour's
// name as vennik-dump --trace writes it (UTF-8), for a support ticket.

#include "app/desktop/ErrorReport.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "card/MonitorSurface.h"
#include "util/Language.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <string>

class CardAccess;
class LogEdit;
class QAction;
class QFileDialog;
class QKeySequence;
class QTextEdit;

class TMonForm : public QMainWindow, public MonitorSurface {
public:
    explicit TMonForm(CardAccess& access, QWidget* parent = nullptr);
    ~TMonForm() override;

    CardMonitor& Monitor() { return monitor; }
    QTextEdit* Mess();
    QAction* ClearMess();
    QAction* SaveLog();
    QAction* CopyLog();
    void ClearMessClick();
    // The save dialog, built on first use; it keeps the folder last used.
    QFileDialog& SaveLogDialog();
    // The log as saved and copied (UTF-8).
    std::string LogFileText() const;
    // Writes the log to path; a file that cannot be written goes to the
    // error prompt (the general error report unless a test sets its own).
    void SaveLogTo(const QString& path);
    void SetErrorPrompt(ErrorPrompt prompt) { errorPrompt_ = std::move(prompt); }
    // The language of what a screen reader says of the log.
    void SetLanguage(Language language);

    std::size_t TextLength() const override;
    void DeleteFirstLines(int count) override;
    void AppendLine(const std::string& text, LineColour colour) override;
    void Clear() override;
    void SetWindowVisible(bool visible) override;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    QAction* AddMenuAction(const QString& text, const char* name, const QKeySequence& key,
                           const std::function<void()>& command);
    void SaveLogClick();
    void CopyLogClick();

    LogEdit* mess = nullptr;
    QAction* clearMess = nullptr;
    QAction* saveLog_ = nullptr;
    QAction* copyLog_ = nullptr;
    QPointer<QFileDialog> saveLogDialog_;
    // Every line of the log, text and colour as logged: the only copy until
    // mess exists, and then what saving and copying read, so they need not
    // take the colours back out of mess's formats.
    LogLines lines_;
    ErrorPrompt errorPrompt_ = ReportError;
    Language language_ = Language::German;
    CardMonitor monitor;
};
