// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ElidedLabel.h"

#include <QEvent>
#include <QFontMetricsF>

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

void ElidedLabel::Elide() {
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = FullWidth() <= width()
                              ? fullText_
                              : fontMetrics().elidedText(fullText_, Qt::ElideRight, room);
    if (shown != text()) {
        QLabel::setText(shown);
    }
    // A text shown whole needs no tip; one cut short shows the rest there.
    setToolTip(shown == fullText_ ? QString() : fullText_);
}
