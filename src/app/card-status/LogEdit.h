// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor's log view: a QTextEdit with one block per line. A new
// line repaints what it changes: its own place, what the view scrolls into
// sight, and the scroll bar only when its drawing changes; lines trimmed
// from the top above the view repaint nothing the view shows.

#include <QTextEdit>

class LogScrollBar;
class QTextCharFormat;

class LogEdit : public QTextEdit {
public:
    explicit LogEdit(QWidget* parent = nullptr);

    // Adds text as the new last line, the caret after it, in view.
    void AppendLine(const QString& text, const QTextCharFormat& format);
    // Deletes the first count lines, or all lines when there are fewer.
    void DeleteFirstLines(int count);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    LogScrollBar* bar_;
    // Set while the view moves to where the same lines already show.
    bool pixelsInPlace_ = false;
};
