// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/FocusFrame.h"

#include "app/look/FixedColours.h"

#include <QEvent>
#include <QPainter>

// Lies over its target as a child widget and paints four bars along the edges. An event filter on
// the target shows, hides and resizes it; since the filter sees later events only, the constructor
// first takes over the target's present size and focus.
FocusFrame::FocusFrame(QWidget* target) : QWidget(target), target_(target) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->rect());
    setVisible(target->hasFocus());
    raise();
    target->installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Children added to the target since the last raise would otherwise lie above the
            // frame.
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(target_->rect());
            break;
        default:
            break;
        }
    }
    // False lets the target handle its events as usual; the filter only watches.
    return false;
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = FixedFocusColour();
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, Width, colour);
    // At height 100 this bar covers rows 98 and 99, the last inside the widget.
    painter.fillRect(0, h - Width, w, Width, colour);
    painter.fillRect(0, 0, Width, h, colour);
    painter.fillRect(w - Width, 0, Width, h, colour);
}
