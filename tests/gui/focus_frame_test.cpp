// SPDX-License-Identifier: GPL-3.0-or-later
// Tab between the tree and the memo shows where the focus is: the focused
// one draws a navy frame at its edge, the other none, under any palette.
// With VENNIK_SCREENSHOT_DIR set, the main window is saved with the focus in
// each (focus-tree.png, focus-value.png).

#include "ProgramFixture.h"

#include "app/card-status/MonForm.h"
#include "app/look/FixedColours.h"
#include "app/look/FocusFrame.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The colours of target's edge as the main window shows it: the middle of
// each of its four sides, inside by one pixel.
std::vector<QColor> EdgeColours(TMainForm& main, QWidget* target) {
    const QImage image = main.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRect area(target->mapTo(&main, QPoint(0, 0)), target->size());
    const QPoint points[] = {{area.center().x(), area.top() + 1},
                             {area.center().x(), area.bottom() - 1},
                             {area.left() + 1, area.center().y()},
                             {area.right() - 1, area.center().y()}};
    std::vector<QColor> colours;
    for (const QPoint& point : points) {
        colours.push_back(image.pixelColor((QPointF(point) * scale).toPoint()));
    }
    return colours;
}

void ExpectFrame(TMainForm& main, QWidget* target, bool framed) {
    for (const QColor& colour : EdgeColours(main, target)) {
        EXPECT_EQ(colour == FixedFocusColour(), framed)
            << target->objectName().toStdString() << " edge " << colour.name().toStdString();
    }
}

void SaveScreenshot(TMainForm& main, const char* name) {
    if (const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR")) {
        EXPECT_TRUE(main.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
    }
}

TEST(FocusFrame, TabShowsWhereTheFocusIs) {
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    main.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &main; }));
    QWidget* tree = main.QOR_Elements();
    QWidget* value = main.Value();
    tree->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(tree->hasFocus());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focused;
        QWidget* other;
        const char* screenshot;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, value, tree, "focus-value.png"},
        {Qt::Key_Tab, Qt::NoModifier, tree, value, "focus-tree.png"},
        {Qt::Key_Backtab, Qt::ShiftModifier, value, tree, nullptr},
        {Qt::Key_Backtab, Qt::ShiftModifier, tree, value, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        ASSERT_TRUE(c.focused->hasFocus())
            << "focus on " << QApplication::focusWidget()->objectName().toStdString();
        ExpectFrame(main, c.focused, true);
        ExpectFrame(main, c.other, false);
        if (c.screenshot != nullptr) {
            SaveScreenshot(main, c.screenshot);
        }
    }

    // A window that is not active shows no focus.
    run.windows->MonForm().show();
    run.windows->MonForm().activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() != &main; }));
    ExpectFrame(main, tree, false);
    ExpectFrame(main, value, false);
}

// The frame follows its widget's size and lets the mouse through to it.
TEST(FocusFrame, CoversItsWidgetAndTakesNoMouse) {
    QPlainTextEdit target;
    target.resize(120, 80);
    auto* frame = new FocusFrame(&target);
    target.show();
    target.resize(200, 90);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 200, 90));
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
}

} // namespace
