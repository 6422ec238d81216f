// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor log's scroll bar, vertical. Every new line moves its range
// by the line's height, which at a log's length mostly leaves the slider on
// the pixels it was drawn on; this bar repaints for a change of range,
// steps or value only what it draws differently: nothing while the slider
// keeps its place and length, the slider's old and new places when only
// those change, and all of it when it comes to or leaves an end. A plain
// bar repaints whole for every line, and filling its groove, as tall as the
// log, costs more than painting the line.

#include <QRect>
#include <QScrollBar>

#include <optional>

class LogScrollBar : public QScrollBar {
public:
    explicit LogScrollBar(QWidget* parent = nullptr);

    // While a hold lasts the bar does not repaint for its changes; when the
    // last one ends, it repaints what it draws differently from what it last
    // painted. A line moves the range and then the value, and the slider
    // between the two may stand elsewhere than before and after.
    class Hold {
    public:
        explicit Hold(LogScrollBar& bar);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        LogScrollBar& bar_;
    };

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a change of range, steps or value can alter in the drawing.
    struct Look {
        QRect bar;
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        int state = 0;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    // Schedules the repaint of what differs from the look last painted.
    void RepaintChange();

    int holds_ = 0;
    // The look the bar's pixels show, or will once the repaints scheduled
    // are done; none before the first paint.
    std::optional<Look> painted_;
};
