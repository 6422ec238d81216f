// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonForm.h"

#include "app/AccessibleNames.h"
#include "app/FixedColours.h"
#include "app/Palette.h"
#include "app/ScreenPlacement.h"
#include "util/Windows1252.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// A format without a foreground takes the log font's colour.
QTextCharFormat LineFormat(LineColour colour) {
    QTextCharFormat format;
    if (colour) {
        format.setForeground(ColorFromValue(*colour));
    }
    return format;
}

// Adds text as the document's new last line and leaves cursor after it.
void InsertLine(QTextCursor& cursor, const std::string& text, LineColour colour) {
    const QTextCharFormat format = LineFormat(colour);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.document()->isEmpty()) {
        cursor.insertBlock(QTextBlockFormat(), format);
    }
    cursor.insertText(QString::fromUtf8(Utf8FromCp1252(text)), format);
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
    mess = new QTextEdit(this);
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
    clearMess = menuBar()->addAction(QStringLiteral("&Clear"));
    clearMess->setObjectName(QStringLiteral("ClearMess"));
    connect(clearMess, &QAction::triggered, this, [this] { ClearMessClick(); });
    // The client area below the menu bar is 632 x 541.
    resize(632, 541 + menuBar()->sizeHint().height());

    QTextCursor cursor(mess->document());
    for (const LogLine& line : unbuilt_.Lines()) {
        InsertLine(cursor, line.text, line.colour);
    }
    unbuilt_.Clear();
    mess->setTextCursor(cursor);
}

QTextEdit* TMonForm::Mess() {
    Build();
    return mess;
}

QAction* TMonForm::ClearMess() {
    Build();
    return clearMess;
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

void TMonForm::SetLanguage(Language language) {
    language_ = language;
    if (mess != nullptr) {
        NameMonitorLog(*mess, language);
    }
}

std::size_t TMonForm::TextLength() const {
    if (mess == nullptr) {
        return unbuilt_.TextLength();
    }
    return static_cast<std::size_t>(mess->document()->characterCount() - 1);
}

void TMonForm::DeleteFirstLines(int count) {
    if (mess == nullptr) {
        unbuilt_.DeleteFirstLines(count);
        return;
    }
    QTextCursor cursor(mess->document());
    cursor.movePosition(QTextCursor::Start);
    for (int i = 0; i < count; ++i) {
        if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            break;
        }
    }
    cursor.removeSelectedText();
}

void TMonForm::AppendLine(const std::string& text, LineColour colour) {
    if (mess == nullptr) {
        unbuilt_.AppendLine(text, colour);
        return;
    }
    QTextCursor cursor(mess->document());
    InsertLine(cursor, text, colour);
    mess->setTextCursor(cursor);
    mess->ensureCursorVisible();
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
    if (mess == nullptr) {
        unbuilt_.Clear();
        return;
    }
    mess->clear();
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
