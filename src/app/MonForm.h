#pragma once
// The card monitor window: the log Mess with one coloured line per event of
// the card traffic, and the "&Clear" menu. Its log and card events live in
// the card layer (CardMonitor); the window is their surface. Closing it only
// hides it, and it goes on logging.

#include "card/CardMonitor.h"
#include "card/MonitorSurface.h"

#include <QMainWindow>

class CardAccess;
class QAction;
class QTextEdit;

class TMonForm : public QMainWindow, public MonitorSurface {
public:
    explicit TMonForm(CardAccess& access, QWidget* parent = nullptr);
    ~TMonForm() override;

    CardMonitor& Monitor() { return monitor; }
    QTextEdit* Mess() const { return mess; }
    QAction* ClearMess() const { return clearMess; }
    void ClearMessClick();

    std::size_t TextLength() const override;
    void DeleteFirstLines(int count) override;
    void AppendLine(const std::string& text, LineColour colour) override;
    void Clear() override;
    void SetWindowVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* mess;
    QAction* clearMess;
    CardMonitor monitor;
};
