// SPDX-License-Identifier: GPL-3.0-or-later
// RoundPanels: the rounded mask of the panels, and only of exact panels.

#include "app/look/Panel.h"
#include "app/look/RoundPanels.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Builds windows that are not shown, runs RoundPanels on them and reads back the masks of their
// children. An exact TPanel is probed point by point, while a subclass of it and a plain QWidget
// must come out without a mask. The last test takes RoundRectRegion alone, without a widget.
class DerivedPanel : public TPanel {
public:
    using TPanel::TPanel;
};
} // namespace

TEST(RoundPanels, CornersFallOutsideTheMaskAndTheCentreInside) {
    QWidget window;
    auto* panel = new TPanel(&window);
    panel->setGeometry(8, 8, 458, 289);
    RoundPanels(&window);
    const QRegion mask = panel->mask();
    ASSERT_FALSE(mask.isEmpty());
    struct Probe {
        QPoint point;
        bool inside;
    };
    // The panel is 458 x 289, so its last pixel is (457, 288). The probes on the edges mirror each
    // other: (5, 0) becomes (457 - 5, 288 - 0) = (452, 288).
    const Probe probes[] = {
        {{0, 0}, false},    {{457, 0}, false},  {{0, 288}, false},  {{457, 288}, false},
        {{1, 1}, false},    {{229, 144}, true}, {{5, 0}, true},     {{0, 10}, true},
        {{457, 144}, true}, {{229, 0}, true},   {{229, 288}, true}, {{452, 288}, true},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(mask.contains(p.point), p.inside) << p.point.x() << "," << p.point.y();
    }
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 458, 289));
}

TEST(RoundPanels, LeavesOtherWidgetsRectangular) {
    QWidget window;
    auto* derived = new DerivedPanel(&window);
    derived->setGeometry(0, 0, 100, 50);
    auto* plain = new QWidget(&window);
    plain->setGeometry(0, 60, 100, 50);
    RoundPanels(&window);
    EXPECT_TRUE(derived->mask().isEmpty());
    EXPECT_TRUE(plain->mask().isEmpty());
}

TEST(RoundPanels, RegionIsSymmetric) {
    const QRegion region = RoundRectRegion(40, 30, 10, 20);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Compares each point with its half-turn about the centre: (0, 0) with (39, 29).
            EXPECT_EQ(region.contains(QPoint(x, y)), region.contains(QPoint(39 - x, 29 - y)))
                << x << "," << y;
        }
    }
}
