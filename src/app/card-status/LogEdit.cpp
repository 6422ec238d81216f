// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/LogEdit.h"

#include "app/card-status/LogScrollBar.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace {
void RemoveFirstBlocks(QTextDocument& document, int count) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    for (int i = 0; i < count; ++i) {
        if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            break;
        }
    }
    cursor.removeSelectedText();
}

// How far the blocks after the first count move up when those go, in whole
// pixels; none when no block stays or the distance is not a whole number.
std::optional<int> ShiftOfRest(const QTextDocument& document, int count) {
    const QTextBlock kept = document.findBlockByNumber(count);
    if (count <= 0 || !kept.isValid()) {
        return std::nullopt;
    }
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const qreal shift =
        layout.blockBoundingRect(kept).top() - layout.blockBoundingRect(document.begin()).top();
    if (shift != std::round(shift)) {
        return std::nullopt;
    }
    return static_cast<int>(shift);
}
} // namespace

LogEdit::LogEdit(QWidget* parent) : QTextEdit(parent), bar_(new LogScrollBar) {
    setVerticalScrollBar(bar_);
}

void LogEdit::AppendLine(const QString& text, const QTextCharFormat& format) {
    const LogScrollBar::Hold hold(*bar_);
    QTextCursor cursor(document());
    // One edit: the layout sees the line once, not its block and then its
    // text.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty()) {
        cursor.insertBlock(QTextBlockFormat(), format);
    }
    cursor.insertText(text, format);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LogEdit::DeleteFirstLines(int count) {
    const LogScrollBar::Hold hold(*bar_);
    QTextDocument& log = *document();
    const std::optional<int> shift = ShiftOfRest(log, count);
    if (!shift || bar_->value() < *shift) {
        // Lines in view go: the view repaints all it shows.
        RemoveFirstBlocks(log, count);
        return;
    }
    // The lines that go are all above the view, so it shows the same lines
    // once it moves up with them. Left to itself, the view would repaint
    // all it shows, as the layout reports everything below the first line
    // changed; instead that report is held back, the view moves without
    // moving its pixels, and the new size is reported on its own.
    QAbstractTextDocumentLayout& layout = *log.documentLayout();
    {
        const QSignalBlocker unreported(layout);
        RemoveFirstBlocks(log, count);
    }
    pixelsInPlace_ = true;
    bar_->setValue(bar_->value() - *shift);
    emit layout.documentSizeChanged(layout.documentSize());
    pixelsInPlace_ = false;
}

void LogEdit::scrollContentsBy(int dx, int dy) {
    if (!pixelsInPlace_) {
        QTextEdit::scrollContentsBy(dx, dy);
    }
}
