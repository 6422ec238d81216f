// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under a dark desktop palette: wherever the design fixes a
// background colour, the text on it stays readable. Contrast by the WCAG
// formula, at least 4.5:1 for every widget in the table; the backgrounds keep
// their design colours. With VENNIK_SCREENSHOT_DIR set it also saves the main
// window and the card monitor as they look then.

#include "DarkPalette.h"
#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "card/LogColour.h"
#include "util/Windows1252.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts the whole application under the dark palette for the length of one test. The constructor
// runs before the test body, so the windows a ProgramRun builds there start out dark. The
// destructor runs even when an ASSERT leaves the body early, so the palette does not leak into
// later tests.
class DarkPaletteTest : public testing::Test {
protected:
    DarkPaletteTest() : saved_(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }
    ~DarkPaletteTest() override { QApplication::setPalette(saved_); }

private:
    // Initialised before the constructor's body sets the dark palette, so it holds the palette
    // from before the test.
    QPalette saved_;
};

TEST_F(DarkPaletteTest, TextOnEveryFixedBackgroundIsReadable) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    // The theme's own colours must really be dark, or the test proves nothing.
    ASSERT_GT(Contrast(main.palette().color(QPalette::Window), QColor(243, 232, 109)), 4.5);

    // Gives null when no child has that name. The loop below checks the text widget before using
    // it, and the button's row looks up the same widget for text and background, so that one check
    // covers both.
    const auto child = [](QWidget& window, const char* name) {
        return window.findChild<QWidget*>(QString::fromLatin1(name));
    };
    // Text and background are named separately because a label in a dialog has its own text colour
    // but stands on the dialog's background. The roles differ as well: trees and text fields use
    // Text on Base, labels WindowText on Window, buttons ButtonText on Button.
    const struct {
        const char* what;
        QWidget* text;
        QPalette::ColorRole textRole;
        QWidget* background;
        QPalette::ColorRole backgroundRole;
        QColor designBackground; // invalid: the theme's
    } cases[] = {
        {"tree", main.QOR_Elements(), QPalette::Text, main.QOR_Elements(), QPalette::Base,
         QColor(243, 232, 109)},
        {"panel", main.Value(), QPalette::Text, main.Value(), QPalette::Base,
         QColor(254, 254, 211)},
        {"tax payer label", main.TaxIdLabel(), QPalette::WindowText, main.TaxIdLabel(),
         QPalette::Window, QColor(254, 254, 211)},
        {"progress dialog", child(run.windows->CardInit(), "Label1"), QPalette::WindowText,
         &run.windows->CardInit(), QPalette::Window, QColor(228, 210, 92)},
        {"card-removed notice", child(run.windows->CardRemErr(), "Label2"), QPalette::WindowText,
         &run.windows->CardRemErr(), QPalette::Window, QColor(243, 232, 109)},
        {"error dialog, first line", child(run.windows->KomErr(), "Label2"), QPalette::WindowText,
         &run.windows->KomErr(), QPalette::Window, QColor(243, 232, 109)},
        {"error dialog, second line", child(run.windows->KomErr(), "Label3"), QPalette::WindowText,
         &run.windows->KomErr(), QPalette::Window, QColor(243, 232, 109)},
        {"error dialog's button", child(run.windows->KomErr(), "AbortButton"), QPalette::ButtonText,
         child(run.windows->KomErr(), "AbortButton"), QPalette::Button, QColor()},
        {"monitor", run.windows->MonForm().Mess(), QPalette::Text, run.windows->MonForm().Mess(),
         QPalette::Base, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, nullptr);
        const QColor text = c.text->palette().color(c.textRole);
        const QColor background = c.background->palette().color(c.backgroundRole);
        // The dialog's button is the one row without a design colour. Its background may be
        // whatever the theme gives, and only its contrast is checked.
        if (c.designBackground.isValid()) {
            EXPECT_EQ(background, c.designBackground);
        }
        EXPECT_GE(Contrast(text, background), 4.5)
            << text.name().toStdString() << " on " << background.name().toStdString();
    }

    // The logo has no background of its own: it stands on the gradient.
    for (QLabel* logo : {main.QORLabel1(), main.QORLabel2()}) {
        SCOPED_TRACE(logo->objectName().toStdString());
        const QColor text = logo->palette().color(QPalette::WindowText);
        const QRect area = logo->geometry();
        // 21:1, black against white, is the highest ratio the formula can give, so the first pixel
        // can only keep or lower it.
        double lowest = 21.0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // <=. The positions are in the coordinates of the logo's parent and go to the background
        // picture unchanged, so both have to share one origin.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                lowest = std::min(lowest, Contrast(text, main.Background().pixelColor(x, y)));
            }
        }
        // The worst pixel decides: on a gradient, text can be readable at one end and lost at the
        // other.
        EXPECT_GE(lowest, 4.5) << text.name().toStdString();
    }
}

// The monitor's lines keep their colours, on a log that stays light.
TEST_F(DarkPaletteTest, MonitorLinesKeepTheirColoursOnALightLog) {
    ProgramRun run({"-M"});
    TMonForm& monitor = run.windows->MonForm();
    CardMonitorLog& log = monitor.Monitor().Log();
    // Clearing first makes "Start-Card" the first block, whatever starting the program has logged.
    // The expected colours below are matched to the blocks by position.
    log.ClearLog();
    log.AddColoredLine("Start-Card", LogColour::Blue);
    log.AddColoredLine(Cp1252("Teste Lesegerät Virtual PCD 00 00"), LogColour::Maroon);
    // The one line added without a colour. It is expected in the log's own text colour from the
    // palette, which must be readable on white too.
    log.AddLine("Card,APDU;00 CA 01 F1 00");
    log.AddColoredLine("Result;   90 00", LogColour::Black);
    const QColor base = monitor.Mess()->palette().color(QPalette::Base);
    EXPECT_EQ(base, QColor(255, 255, 255));
    const QColor expected[] = {QColor(0, 0, 255), QColor(128, 0, 0),
                               monitor.Mess()->palette().color(QPalette::Text), QColor(0, 0, 0)};
    QTextBlock block = monitor.Mess()->document()->begin();
    for (const QColor& colour : expected) {
        ASSERT_TRUE(block.isValid());
        // A line without a colour has no foreground brush, and the colour of such a brush reads as
        // black. Without this case the line would pass for black whatever the palette's text
        // colour was.
        const QColor shown =
            block.begin().fragment().charFormat().foreground().style() == Qt::NoBrush
                ? monitor.Mess()->palette().color(QPalette::Text)
                : block.begin().fragment().charFormat().foreground().color();
        EXPECT_EQ(shown, colour) << block.text().toStdString();
        // On white, blue comes to about 8.6:1 and maroon to about 11:1, both well above the limit.
        // A log background that followed the dark theme would spoil that.
        EXPECT_GE(Contrast(shown, base), 4.5) << block.text().toStdString();
        block = block.next();
    }
}

// Set VENNIK_SCREENSHOT_DIR to keep the pictures.
TEST_F(DarkPaletteTest, Screenshots) {
    ProgramRun run({"-M"});
    TMainForm& main = run.windows->MainForm();
    CardView& view = main.View();
    // No card is read here; the view's data is filled in by hand. The selection and the refresh
    // come after it, so that the window shows these values.
    view.ClearCardData();
    view.Data().SerialNumber = "0A1B2C3D4E5F";
    view.Data().TaxPayerId = "DE 123/456/78901";
    view.Data().ModuleNumber = "123";
    view.SetSelected(0);
    view.QOR_ElementsChange();
    main.RefreshCardView();
    main.QOR_Elements()->expandAll();
    CardMonitorLog& log = run.windows->MonForm().Monitor().Log();
    log.ClearLog();
    log.AddColoredLine("Start-Card", LogColour::Blue);
    log.AddColoredLine(Cp1252("2 Lesegeräte gefunden"), LogColour::Maroon);
    log.AddColoredLine(Cp1252("Teste Lesegerät "), LogColour::Maroon);
    log.AddColoredLine("Virtual PCD 00 00", LogColour::Maroon);
    log.AddColoredLine(Cp1252("QOR-Anwendung auswählen"), LogColour::Blue);
    log.AddLine("Card,APDU;00 A4 04 00 08 D2 76 00 01 48 51 4F 52");
    log.AddColoredLine("Result;   90 00", LogColour::Black);
    log.AddColoredLine("QOR gefunden in Virtual PCD 00 00", LogColour::Maroon);
    log.AddColoredLine(Cp1252("Lesegerät kann nicht geöffnet werden Virtual PCD 00 01"),
                       LogColour::Red);
    const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR");
    const std::pair<QWidget*, const char*> shots[] = {
        {&main, "main-window-dark.png"}, {&run.windows->MonForm(), "card-monitor-dark.png"}};
    for (const auto& [window, name] : shots) {
        // grab() draws the window into a picture without it having to be on screen, so the drawing
        // and the size check run even when no folder is set.
        const QPixmap picture = window->grab();
        // The picture's size counts device pixels and the window's size logical ones, so the two
        // agree at a device pixel ratio of 1.
        EXPECT_EQ(picture.size(), window->size()) << name;
        if (folder != nullptr) {
            EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + QLatin1Char('/') +
                                     QString::fromLatin1(name)));
        }
    }
}

} // namespace
