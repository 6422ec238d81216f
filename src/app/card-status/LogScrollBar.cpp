// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/card-status/LogScrollBar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

LogScrollBar::LogScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

LogScrollBar::Hold::Hold(LogScrollBar& bar) : bar_(bar) {
    ++bar_.holds_;
}

LogScrollBar::Hold::~Hold() {
    if (--bar_.holds_ == 0) {
        bar_.RepaintChange();
    }
}

LogScrollBar::Look LogScrollBar::CurrentLook() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        option.rect,
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        option.sliderPosition <= option.minimum, option.sliderPosition >= option.maximum,
        static_cast<int>(option.state)};
}

// Where only the slider moved, the groove around it stays as painted, so
// the rows from the slider's old place to its new one are all that is
// repainted. Styles draw the slider's outline a little outside its
// rectangle (Fusion one row above it), so the rows go a few beyond.
void LogScrollBar::RepaintChange() {
    constexpr int OutlineRows = 3;
    const Look now = CurrentLook();
    if (painted_ && now == *painted_) {
        return;
    }
    Look sliderless = now;
    if (painted_) {
        sliderless.slider = painted_->slider;
    }
    if (painted_ && sliderless == *painted_) {
        const QRect moved = painted_->slider.united(now.slider);
        update(QRect(0, moved.top() - OutlineRows, width(), moved.height() + 2 * OutlineRows));
    } else {
        update();
    }
    painted_ = now;
}

void LogScrollBar::sliderChange(SliderChange change) {
    if (change == SliderOrientationChange) {
        painted_.reset();
        QScrollBar::sliderChange(change);
    } else if (holds_ == 0) {
        RepaintChange();
    }
}

void LogScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    // A paint of part of the bar leaves the rest as it was: painted_ still
    // holds for the whole bar only if the look did not change meanwhile.
    const Look now = CurrentLook();
    if (event->rect().contains(rect())) {
        painted_ = now;
    } else if (painted_ && now != *painted_) {
        painted_.reset();
    }
}
