// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/Panel.h"

// Gives the frame a sunken bevel with lines one pixel wide.
TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}
