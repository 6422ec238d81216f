// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/RoundPanels.h"

#include "app/look/Panel.h"
#include "app/look/ProgramArtPixels.h"

#include <QWidget>

#include <typeinfo>

// Cuts panels to a rounded shape by mask. RoundPanels takes each panel's size at the time of the
// call, so it has to run once the sizes are set and again after they change.
QRegion PanelOutline(QSize size) {
    if (size != PanelBox) {
        return DrawPanelOutline(size);
    }
    QRegion outline;
    outline.setRects(PackedPanelOutline.rects, PackedPanelOutline.count);
    return outline;
}

void RoundPanels(QWidget* owner) {
    for (QWidget* child : owner->findChildren<QWidget*>()) {
        // The dereferenced pointer gives the object's runtime class, so a derived panel fails the
        // comparison.
        if (typeid(*child) != typeid(TPanel)) {
            continue;
        }
        child->setMask(PanelOutline(child->size()));
        child->update();
    }
}
