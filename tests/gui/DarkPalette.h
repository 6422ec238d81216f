// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark palette as desktop themes (Breeze Dark, Adwaita dark) give it, and
// the contrast of two colours as WCAG reckons it (1 to 21; 4.5 reads well).

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <utility>

// Builds a dark palette and measures how far two colours stand apart: Contrast takes each colour's
// luminance from RelativeLuminance, so the palette's text and background pairs can be checked by
// number.
inline QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor light(240, 240, 240);
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::WindowText, light},
                                       {QPalette::Base, base},
                                       {QPalette::AlternateBase, window},
                                       {QPalette::Text, light},
                                       {QPalette::Button, window},
                                       {QPalette::ButtonText, light},
                                       {QPalette::ToolTipBase, base},
                                       {QPalette::ToolTipText, light},
                                       {QPalette::Highlight, QColor(42, 130, 218)},
                                       {QPalette::HighlightedText, QColor(0, 0, 0)}}) {
        // Without a colour group, setColor sets the role for active, inactive and disabled alike,
        // so disabled text is as light as the rest.
        dark.setColor(role, colour);
    }
    return dark;
}

inline double RelativeLuminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Undoes the sRGB curve; channels up to 10 (10 / 255 = 0.039) take the straight part, 11
        // and above the power.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance is its channel's linear value: 53 gives about
    // 0.036.
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

inline double Contrast(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Larger over smaller makes the order of arguments irrelevant, and 0.05 keeps black from
    // dividing by zero. Grey 240 on 53: 0.921 / 0.086, about 10.8.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
