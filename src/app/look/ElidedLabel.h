// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label that never cuts its text without a sign: a text wider
// than the label ends in "…", and the whole text is the label's tool tip.
// A screen reader always gets the whole text as the label's name. The text
// is elided anew whenever the label's width (SetWidth, or a resize while
// shown), its font or its text changes. In its two-line form the text wraps
// at a blank onto the second line, which ends in "…" where the rest does not
// fit; that form always has the whole text as its tool tip.

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Shows text, elided to the label's width where it does not fit.
    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText_; }
    // Whether the label shows less than its whole text.
    bool Elided() const { return elided_; }
    // 1 or 2 lines; a label starts with one.
    void SetLineCount(int lines);
    int LineCount() const { return lines_; }
    // The width the whole text needs, margins included.
    int FullWidth() const;
    // Gives the label width and elides its text to it at once: a widget
    // that is not shown gets its resize event only when it is.
    void SetWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();
    // The two-line form of the text within room.
    QString TwoLines(int room);

    QString fullText_;
    int lines_ = 1;
    bool elided_ = false;
};
