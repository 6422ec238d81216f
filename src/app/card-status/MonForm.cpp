// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/MonForm.h"

#include "app/card-status/LogEdit.h"
#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessibleNames.h"
#include "app/look/FixedColours.h"
#include "app/look/Palette.h"
#include "card/LogLineText.h"
#include "data/store/FileWriting.h"
#include "util/Windows1252.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTextDocument>

namespace {
// A format without a foreground takes the log font's colour.
QTextCharFormat LineFormat(LineColour colour) {
    QTextCharFormat format;
    if (colour) {
        format.setForeground(ColorFromValue(*colour));
    }
    return format;
}
} // namespace

TMonForm::TMonForm(CardAccess& access, QWidget* parent)
    : QMainWindow(parent), monitor(*this, access) {
    setObjectName(QStringLiteral("MonForm"));
    setWindowTitle(QStringLiteral("Cardmonitor"));
    move(258, 214);
    monitor.Log().SetLogging(isVisible());
}

void TMonForm::Build() {
    if (mess != nullptr) {
        return;
    }
    mess = new LogEdit(this);
    mess->setObjectName(QStringLiteral("Mess"));
    QFont font(QStringLiteral("Fixedsys"));
    font.setPixelSize(9);
    mess->setFont(font);
    // The line colours are chosen for a light log, so it stays light (the
    // classic window colour) with black plain lines under any palette.
    SetFixedBackground(mess, QPalette::Base, QColor(255, 255, 255));
    mess->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll area answers each range change with a queued call that
    // shows or hides the bar. This bar is always shown, and while lines
    // arrive without the event loop running those calls pile up, one per
    // line, making every later posted event dearer.
    QObject::disconnect(mess->verticalScrollBar(), &QScrollBar::rangeChanged, mess, nullptr);
    // Only the card writes here: the log can be selected and copied, by
    // mouse and keyboard, but not edited.
    mess->setReadOnly(true);
    mess->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With undo on, the document keeps every line ever logged and trimmed, so
    // the log would grow, and each line cost more, for as long as it runs.
    mess->setUndoRedoEnabled(false);
    NameMonitorLog(*mess, language_);
    setCentralWidget(mess);
    clearMess = AddMenuAction(QStringLiteral("&Clear"), "ClearMess",
                              QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClearMessClick(); });
    saveLog_ = AddMenuAction(QStringLiteral("&Speichern…"), "SaveLog", QKeySequence::Save,
                             [this] { SaveLogClick(); });
    // Not Ctrl+C: in the log that copies the selection, and the log, being
    // read-only, does not claim the key before the window's shortcuts do.
    // Ctrl+Shift+C copies everything, as in a terminal.
    copyLog_ =
        AddMenuAction(QStringLiteral("&Kopieren"), "CopyLog",
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CopyLogClick(); });
    // Escape and Ctrl+W close the window as its close box does.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { close(); });
    }
    // The client area below the menu bar is 632 x 541.
    resize(632, 541 + menuBar()->sizeHint().height());

    for (const LogLine& line : lines_.Lines()) {
        mess->AppendLine(QString::fromUtf8(Utf8FromCp1252(line.text)), LineFormat(line.colour));
    }
}

QAction* TMonForm::AddMenuAction(const QString& text, const char* name, const QKeySequence& key,
                                 const std::function<void()>& command) {
    QAction* action = menuBar()->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, command);
    return action;
}

QTextEdit* TMonForm::Mess() {
    Build();
    return mess;
}

QAction* TMonForm::ClearMess() {
    Build();
    return clearMess;
}

QAction* TMonForm::SaveLog() {
    Build();
    return saveLog_;
}

QAction* TMonForm::CopyLog() {
    Build();
    return copyLog_;
}

void TMonForm::setVisible(bool visible) {
    if (visible) {
        Build();
    }
    QMainWindow::setVisible(visible);
}

TMonForm::~TMonForm() {
    monitor.Log().SetLogging(false);
}

void TMonForm::ClearMessClick() {
    monitor.Log().ClearLog();
}

QFileDialog& TMonForm::SaveLogDialog() {
    if (saveLogDialog_.isNull()) {
        saveLogDialog_ = new QFileDialog(this);
        saveLogDialog_->setObjectName(QStringLiteral("SaveLogDialog"));
        saveLogDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveLogDialog_->setFileMode(QFileDialog::AnyFile);
        saveLogDialog_->setNameFilters({QStringLiteral("Textdatei (*.txt)")});
        saveLogDialog_->setDefaultSuffix(QStringLiteral("txt"));
        saveLogDialog_->setOption(QFileDialog::DontConfirmOverwrite, false);
        saveLogDialog_->selectFile(QStringLiteral("Cardmonitor.txt"));
        FitDialogOnShow(saveLogDialog_);
    }
    return *saveLogDialog_;
}

std::string TMonForm::LogFileText() const {
    return LogText(lines_.Lines());
}

void TMonForm::SaveLogTo(const QString& path) {
    DeliverGuarded(
        [&] {
            WriteWholeFile(path, LogFileText());
            return true;
        },
        errorPrompt_);
}

// The log is taken once the dialog is confirmed: lines logged while it was
// open are saved too.
void TMonForm::SaveLogClick() {
    QFileDialog& dialog = SaveLogDialog();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SaveLogTo(dialog.selectedFiles().constFirst());
}

void TMonForm::CopyLogClick() {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(LogFileText()));
}

void TMonForm::SetLanguage(Language language) {
    language_ = language;
    if (mess != nullptr) {
        NameMonitorLog(*mess, language);
    }
}

std::size_t TMonForm::TextLength() const {
    if (mess == nullptr) {
        return lines_.TextLength();
    }
    return static_cast<std::size_t>(mess->document()->characterCount() - 1);
}

void TMonForm::DeleteFirstLines(int count) {
    lines_.DeleteFirstLines(count);
    if (mess != nullptr) {
        mess->DeleteFirstLines(count);
    }
}

void TMonForm::AppendLine(const std::string& text, LineColour colour) {
    lines_.AppendLine(text, colour);
    if (mess == nullptr) {
        return;
    }
    mess->AppendLine(QString::fromUtf8(Utf8FromCp1252(text)), LineFormat(colour));
    // Paint now what the line changed: the new line, the part scrolled into
    // view and, after a trim, the rest. Repainting the whole log instead
    // costs a full view per line. The request is sent, not taken from the
    // posted events: each targeted delivery from there leaves an empty slot
    // in the queue until the event loop runs, and every later line would
    // search all of them.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window(), &request);
}

void TMonForm::Clear() {
    lines_.Clear();
    if (mess != nullptr) {
        mess->clear();
    }
}

void TMonForm::SetWindowVisible(bool visible) {
    setVisible(visible);
}

// The window keeps its place at 258, 214 where it fits on the screen, and
// is moved up and in, or made smaller, where it does not.
void TMonForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        KeepOnScreen(this);
    }
}

void TMonForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}
