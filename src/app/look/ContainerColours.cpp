// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ContainerColours.h"

#include "data/record/AuditRecord.h"

// Converts the record's colour value for Qt; fromRgb ignores any alpha.
QColor ContainerColour(const std::string& container) {
    return QColor::fromRgb(ContainerColourRgb(container));
}
