// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor window: the log Mess with one coloured line per event of
// the card traffic, and the "&Clear" menu. Its log and card events live in
// the card layer (CardMonitor); the window is their surface. Closing it only
// hides it, and it goes on logging. Most runs never show it, so its log and
// menu are built when it is first shown (or first asked for); until then the
// lines wait in memory under the same rules.

#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "card/MonitorSurface.h"
#include "util/Language.h"

#include <QMainWindow>

class CardAccess;
class QAction;
class QTextEdit;

class TMonForm : public QMainWindow, public MonitorSurface {
public:
    explicit TMonForm(CardAccess& access, QWidget* parent = nullptr);
    ~TMonForm() override;

    CardMonitor& Monitor() { return monitor; }
    QTextEdit* Mess();
    QAction* ClearMess();
    void ClearMessClick();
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

    QTextEdit* mess = nullptr;
    QAction* clearMess = nullptr;
    Language language_ = Language::German;
    LogLines unbuilt_; // the log until mess exists
    CardMonitor monitor;
};
