#include "app/ContainerColours.h"

#include <array>

QColor ContainerColour(const std::string& container) {
    static const std::array<QColor, 6> colours = {
        QColor(0x3B, 0x82, 0xC4), QColor(0xE8, 0x8A, 0x2E), QColor(0x4C, 0xA8, 0x5A),
        QColor(0xD0, 0x4E, 0x4E), QColor(0x93, 0x6C, 0xC4), QColor(0x9C, 0x7A, 0x5B),
    };
    if (container.size() == 1 && container[0] >= '1' && container[0] <= '6') {
        return colours[static_cast<std::size_t>(container[0] - '1')];
    }
    return QColor(0x80, 0x80, 0x80);
}
