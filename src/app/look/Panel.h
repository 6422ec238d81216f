// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel: a frame that holds other controls, drawn with a lowered inner
// bevel. RoundPanels shapes exactly the widgets of this class.

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
};
