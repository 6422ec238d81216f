// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/AccessKeyCaption.h"

#include <QFont>
#include <QWidget>

void MeasureCaptionAsDrawn(QWidget& control) {
    // Only the kerning is set: the rest of the font still follows the
    // window's and the application's.
    QFont font;
    font.setKerning(false);
    control.setFont(font);
}
