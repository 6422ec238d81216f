// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ElidedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::SetFullText(const QString& text) {
    fullText_ = text;
    // The name does not wait for a resize: a screen reader may ask at once.
    setAccessibleName(text);
    Elide();
    updateGeometry();
}

int ElidedLabel::FullWidth() const {
    // Rounded up, so that a label given this width shows the text whole.
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(fullText_);
    const QMargins margins = contentsMargins();
    return static_cast<int>(std::ceil(advance)) + margins.left() + margins.right() + 2 * margin();
}

void ElidedLabel::SetWidth(int width) {
    resize(width, height());
    Elide();
}

QSize ElidedLabel::sizeHint() const {
    return {FullWidth(), QLabel::sizeHint().height()};
}

// In a layout the label may be made as narrow as "…".
QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right() +
                2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Elide();
    }
}

void ElidedLabel::SetLineCount(int lines) {
    lines_ = lines == 2 ? 2 : 1;
    Elide();
    updateGeometry();
}

void ElidedLabel::Elide() {
    const int room = contentsRect().width() - 2 * margin();
    QString shown;
    if (lines_ == 2) {
        shown = TwoLines(room);
    } else {
        shown = FullWidth() <= width() ? fullText_
                                       : fontMetrics().elidedText(fullText_, Qt::ElideRight, room);
        elided_ = shown != fullText_;
    }
    if (shown != text()) {
        QLabel::setText(shown);
    }
    // A text shown whole needs no tip; one cut short shows the rest there.
    setToolTip(lines_ == 2 || elided_ ? fullText_ : QString());
}

// The first line as the text wraps at room, the rest on the second, cut
// short with the sign where it is wider.
QString ElidedLabel::TwoLines(int room) {
    QTextLayout layout(fullText_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(room);
    }
    layout.endLayout();
    const int split = first.isValid() ? first.textLength() : 0;
    const QString head = fullText_.left(split).trimmed();
    const QString rest = fullText_.mid(split).trimmed();
    if (rest.isEmpty()) {
        elided_ = false;
        return head;
    }
    const QString tail = fontMetrics().elidedText(rest, Qt::ElideRight, room);
    elided_ = tail != rest;
    return head + QLatin1Char('\n') + tail;
}
