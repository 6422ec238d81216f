// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's gradient and its panel's outline, packed at build time,
// are pixel for pixel what drawing them at run time gives: on every window
// colour a desktop may give, and as the window shows them at the screen's
// pixel ratio (CTest runs the HiDpi cases at 125, 150 and 200 % as well).

#include "ProgramFixture.h"

#include "app/look/ClientBackground.h"
#include "app/look/GradientFill.h"
#include "app/look/Palette.h"
#include "app/look/Panel.h"
#include "app/look/RoundPanels.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
// The background as the main window drew it at every start before it was
// packed: the window's colour, the gradient over it.
QImage DrawnBackground(const QColor& window) {
    QImage background(ClientAreaSize, QImage::Format_RGB32);
    background.fill(window);
    GradientFill(background, ColorFromValue(Palette::Gold), ColorFromValue(Palette::Cream), 0, 0,
                 ClientAreaSize.width(), ClientAreaSize.height(), 2);
    return background;
}

// Light and dark desktops, white and black, and one of the gradient's own
// colours, where only the packed picture's transparency tells them apart.
const QColor WindowColours[] = {QColor(240, 240, 240), QColor(53, 53, 53), QColor(255, 255, 255),
                                QColor(0, 0, 0), ColorFromValue(Palette::Gold)};
} // namespace

TEST(PackedLook, BackgroundIsTheGradientDrawnOnTheWindowColour) {
    for (const QColor& window : WindowColours) {
        SCOPED_TRACE(window.name().toStdString());
        const QImage packed = ClientBackground(window);
        ASSERT_EQ(packed.size(), QSize(652, 310));
        EXPECT_EQ(packed, DrawnBackground(window));
    }
}

TEST(PackedLook, PanelOutlineIsTheRegionDrawnAtItsSize) {
    EXPECT_EQ(PanelOutline(PanelBox), RoundRectRegion(458, 289, 10, 20));
    // Any other panel gets its outline drawn for its own size.
    for (const QSize size : {QSize(100, 50), QSize(459, 289), QSize(458, 290)}) {
        EXPECT_EQ(PanelOutline(size), RoundRectRegion(size.width(), size.height(), 10, 20))
            << size.width() << "x" << size.height();
    }
}

// The main window, started under a light and a dark palette, shows the
// drawn background at the screen's ratio (each logical pixel a block of
// device pixels) and masks its panel with the drawn outline.
TEST(HiDpiPackedLook, MainWindowShowsTheDrawnBackgroundAndOutline) {
    const QPalette saved = QApplication::palette();
    for (const QColor& window : {saved.color(QPalette::Window), QColor(53, 53, 53)}) {
        SCOPED_TRACE(window.name().toStdString());
        QPalette palette = saved;
        palette.setColor(QPalette::Window, window);
        QApplication::setPalette(palette);
        {
            ProgramRun run({});
            HoldStartUp(run);
            TMainForm& main = run.windows->MainForm();
            const QImage drawn = DrawnBackground(window);
            EXPECT_EQ(main.Background(), drawn);
            const qreal ratio = main.devicePixelRatio();
            const QImage shown = main.Client()->palette().window().textureImage();
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                      drawn.scaled((QSizeF(drawn.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation));
            EXPECT_EQ(main.tlabel()->mask(), RoundRectRegion(458, 289, 10, 20));
        }
        QApplication::setPalette(saved);
    }
}
