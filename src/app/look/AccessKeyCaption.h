// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions with an access key measured as they are drawn.

class QWidget;

// Qt measures a label's or button's caption kerned, but draws the access
// key's underlined letter as a run of its own, without the kerning against
// its neighbours: English "&To" is measured 13 px wide and drawn 14, its
// "o" cut to a "c". Unkerned, the caption is measured as it is drawn.
void MeasureCaptionAsDrawn(QWidget& control);
