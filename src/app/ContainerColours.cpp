// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ContainerColours.h"

#include "data/AuditRecord.h"

// Unpacks the container's RGB number into an opaque colour for Qt.
QColor ContainerColour(const std::string& container) {
    return QColor::fromRgb(ContainerColourRgb(container));
}
