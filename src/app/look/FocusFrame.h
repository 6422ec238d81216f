// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame drawn around a widget while it has the keyboard focus. The tree
// and the memo have no border of their own and fixed backgrounds on which
// the style shows no focus, so without it Tab would move the focus unseen.

#include <QWidget>

class FocusFrame : public QWidget {
public:
    static constexpr int Width = 2;

    // Follows target's focus and size; a child of target, above its content
    // and transparent to the mouse.
    explicit FocusFrame(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* target_;
};
