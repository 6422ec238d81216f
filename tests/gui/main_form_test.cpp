// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design: controls, fonts, colours, menu and the look
// applied by InitWindow; and screenshots of the windows on request.

#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/look/Panel.h"
#include "app/main-window/MainForm.h"
#include "util/Windows1252.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Maps through all parents up to the client area, since pos() is relative to the direct parent and
// would not match the design's coordinates for a nested control.
QRect InClient(const TMainForm& main, const QWidget* widget) {
    return QRect(widget->mapTo(main.Client(), QPoint(0, 0)), widget->size());
}
} // namespace

TEST(MainForm, ControlsSitWhereTheDesignPutsThem) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    EXPECT_EQ(main.Client()->size(), QSize(652, 310));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vennik"));
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal limits mean that the user cannot resize the window, so the fixed places below stay
    // valid.
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_FALSE(main.windowIcon().isNull());
    struct Control {
        QWidget* widget;
        QRect place;
    };
    // The places depend on each other. The tree ends at 9 + 169 = 178, and the splitter's 2 pixels
    // lead to 180, where Value begins. Value ends at 465 and the panel at 8 + 458 = 466, so the
    // panel shows as a rim one pixel wide around both. Changing one number means changing its
    // neighbours.
    const Control controls[] = {
        {main.QORLabel1(), QRect(487, 8, 131, 16)},   {main.QORLabel2(), QRect(520, 30, 55, 16)},
        {main.Image1(), QRect(493, 76, 151, 168)},    {main.tlabel(), QRect(8, 8, 458, 289)},
        {main.QOR_Elements(), QRect(9, 9, 169, 287)}, {main.Value(), QRect(180, 9, 285, 287)},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(InClient(main, c.widget), c.place) << c.widget->objectName().toStdString();
    }
    EXPECT_EQ(main.Splitter1()->handleWidth(), 2);
    // Only place and height are fixed for this label, so it is kept out of the table; its width
    // follows the text.
    EXPECT_EQ(main.TaxIdLabel()->pos(), QPoint(477, 280));
    EXPECT_EQ(main.TaxIdLabel()->height(), 20);
    main.SetTaxIdCaption("ATU1234-42");
    EXPECT_EQ(main.TaxIdLabel()->text(), QStringLiteral("ATU1234-42"));
    EXPECT_GE(main.TaxIdLabel()->width(),
              main.TaxIdLabel()->fontMetrics().horizontalAdvance(QStringLiteral("ATU1234-42")));
    EXPECT_EQ(main.TaxIdLabel()->height(), 20);
}

// The label keeps its place and grows with its text up to the window's
// edge; a longer text ends in "…" there, with the whole text as its tool tip.
TEST(MainForm, TaxIdLabelCutAtTheEdgeEndsInAnEllipsis) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    const struct {
        const char* text;
        bool cut;
    } cases[] = {
        {"ATU1234-42", false},
        {"DE 123/456/78901 Bäckerei Müller-123", true},
        {"-", false},
        {"ATU12345678-42", false},
    };
    // All rows use the same window in this order, so the short captions after the long one also
    // show that the ellipsis and the tool tip are taken back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The caption is handed over in Windows-1252, where "ä" is one byte, while the literal is
        // UTF-8 with two. Passing the literal as it stands would garble the umlauts.
        main.SetTaxIdCaption(Cp1252(c.text));
        ElidedLabel& label = *main.TaxIdLabel();
        EXPECT_EQ(label.FullText(), text);
        EXPECT_EQ(label.text().endsWith(QChar(0x2026)), c.cut);
        if (!c.cut) {
            EXPECT_EQ(label.text(), text);
            EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(text));
        }
        EXPECT_EQ(label.pos(), QPoint(477, 280));
        EXPECT_EQ(label.height(), 20);
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
        // right() is the last column inside the label, hence the minus 1: in a client area 652
        // wide it may be 651 at most. From column 477 that leaves the label 175 pixels.
        EXPECT_LE(label.geometry().right(), main.Client()->width() - 1);
        EXPECT_EQ(label.toolTip(), c.cut ? text : QString());
    }
}

TEST(MainForm, FontsTextsAndTheCardPicture) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    struct Font {
        QWidget* widget;
        QString family;
        int pixelSize;
        bool bold;
    };
    const Font fonts[] = {
        {main.Client(), QStringLiteral("MS Sans Serif"), 10, false},
        {main.QORLabel1(), QStringLiteral("Arial"), 13, true},
        {main.QORLabel2(), QStringLiteral("Arial"), 13, true},
        {main.TaxIdLabel(), QStringLiteral("Arial"), 13, true},
        {main.Value(), QStringLiteral("Courier New"), 12, false},
    };
    for (const Font& f : fonts) {
        // families() holds the names asked for, not the font the system found, so the test also
        // passes where "MS Sans Serif" or "Arial" is not installed.
        EXPECT_EQ(f.widget->font().families().value(0), f.family)
            << f.widget->objectName().toStdString();
        EXPECT_EQ(f.widget->font().pixelSize(), f.pixelSize);
        EXPECT_EQ(f.widget->font().bold(), f.bold);
    }
    EXPECT_EQ(main.QORLabel1()->text(), QStringLiteral("OSTRELAN"));
    EXPECT_EQ(main.QORLabel2()->text(), QStringLiteral("MODULE"));
    // The captions and the picture leave their background unpainted so that the gradient shows
    // through; the tax payer label fills its own.
    EXPECT_FALSE(main.QORLabel1()->autoFillBackground());
    EXPECT_FALSE(main.Image1()->autoFillBackground());
    EXPECT_TRUE(main.TaxIdLabel()->autoFillBackground());
    // 242 x 356 scaled into 151 x 168 with its proportions kept.
    EXPECT_EQ(main.Image1()->pixmap().size(), QSize(114, 168));
    EXPECT_EQ(main.Image1()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(main.QOR_Elements()->indentation(), 19);
    EXPECT_EQ(main.QOR_Elements()->frameShape(), QFrame::NoFrame);
    // Without this a click or key could open an editor on a node and let the user rename it.
    EXPECT_EQ(main.QOR_Elements()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(main.Value()->isReadOnly());
    EXPECT_EQ(main.Value()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(main.Value()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST(MainForm, MenuEntries) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    struct Entry {
        QAction* action;
        const char* caption;
        bool visible;
    };
    // A menu's caption and visibility belong to its menuAction, so menus and plain entries fit one
    // table. "Zertifikat" is hidden here, where no card has been read, yet its entries count as
    // visible, because the flag is each action's own.
    const Entry entries[] = {
        {main.Ansicht1()->menuAction(), "&Ansicht", true},
        {main.KartenMonitor1(), "&Karten-Monitor", true},
        {main.Zertifikat1()->menuAction(), "&Zertifikat", false},
        {main.Anzeigen1(), "&Anzeigen", true},
        {main.Speichern1()->menuAction(), "&Speichern", true},
        {main.binr1(), "&binär", true},
        {main.base641(), "b&ase64", true},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->isVisible(), e.visible) << e.caption;
    }
    EXPECT_TRUE(main.KartenMonitor1()->isCheckable());
    EXPECT_TRUE(main.Ansicht1()->actions().contains(main.KartenMonitor1()));
    EXPECT_TRUE(main.Zertifikat1()->actions().contains(main.Anzeigen1()));
    EXPECT_TRUE(main.Zertifikat1()->actions().contains(main.Speichern1()->menuAction()));
    // Compares the whole list, order included, whereas the checks above allow further entries
    // beside the ones they look for.
    EXPECT_EQ(main.Speichern1()->actions(), (QList<QAction*>{main.binr1(), main.base641()}));
}

TEST(MainForm, InitWindowAppliesColoursPanelShapeAndGradient) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    EXPECT_EQ(main.QOR_Elements()->palette().color(QPalette::Base), QColor(243, 232, 109));
    EXPECT_EQ(main.Value()->palette().color(QPalette::Base), QColor(254, 254, 211));
    EXPECT_EQ(main.TaxIdLabel()->palette().color(QPalette::Window), QColor(254, 254, 211));
    EXPECT_FALSE(main.tlabel()->mask().isEmpty());
    // The panel's top left corner lies outside the mask, so the panel is cut to a shape and the
    // client area shows there.
    EXPECT_FALSE(main.tlabel()->mask().contains(QPoint(0, 0)));

    const QImage& background = main.Background();
    ASSERT_EQ(background.size(), QSize(652, 310));
    // Taken from the palette, since this colour depends on the platform's style, while the colours
    // of the gradient are fixed numbers.
    const QRgb window = main.tlabel()->palette().color(QPalette::Button).rgb();
    EXPECT_EQ(background.pixel(0, 0), window);
    EXPECT_EQ(background.pixel(0, 5), qRgb(228, 210, 92));
    EXPECT_EQ(background.pixel(5, 308), qRgb(228, 210, 93));
    EXPECT_EQ(background.pixel(6, 309), qRgb(228, 210, 93));
    // Samples 15 columns, from 7 to 609. In the two bottom rows the gradient is still found at (5,
    // 308) and (6, 309); the columns sampled from 7 on have the window colour.
    for (int x = 7; x < 652; x += 43) {
        EXPECT_EQ(background.pixel(x, 308), window) << x;
        EXPECT_EQ(background.pixel(x, 309), window) << x;
    }
    EXPECT_EQ(background.pixel(651, 307), qRgb(254, 254, 211));
    // The gradient is what the client area shows behind its transparent labels.
    const QImage shown = main.Client()->grab().toImage();
    // Both points lie clear of the controls: (640, 260) is below the picture, whose last row is
    // 243, and (470, 150) is between the panel's last column, 465, and the picture's first, 493.
    EXPECT_EQ(shown.pixel(640, 260), background.pixel(640, 260));
    EXPECT_EQ(shown.pixel(470, 150), background.pixel(470, 150));
}

// Set VENNIK_SCREENSHOT_DIR to keep the pictures of the windows.
TEST(MainForm, Screenshots) {
    ProgramRun run({"-M"});
    // Null when the variable is not set; the windows are then still grabbed and measured, but
    // nothing is written. The folder must exist, because saving does not create it and a failed
    // save fails the test.
    const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR");
    struct Shot {
        QWidget* window;
        const char* name;
    };
    // A filled view, to see the tree, the panel and the tax payer label.
    TMainForm& main = run.windows->MainForm();
    CardView& view = main.View();
    view.ClearCardData();
    view.Data().SerialNumber = "0000004711";
    view.Data().TaxPayerId = "ATU12345678";
    view.Data().ModuleNumber = "42";
    // Selects node 0, "Karteninformationen", whose heading is checked below. Data, selection and
    // QOR_ElementsChange act on the view, and RefreshCardView then carries the result to the
    // window, so it comes last.
    view.SetSelected(0);
    view.QOR_ElementsChange();
    main.RefreshCardView();
    main.QOR_Elements()->expandAll();
    // The caption joins the tax payer's ID and the module number with a hyphen: "ATU12345678" and
    // "42".
    EXPECT_EQ(main.TaxIdLabel()->text(), QStringLiteral("ATU12345678-42"));
    EXPECT_TRUE(main.Value()->toPlainText().startsWith(QStringLiteral("Karteninformationen:\n")));
    run.windows->KomErr().show();
    run.windows->CardRemErr().show();
    run.windows->CardInit().show();
    run.windows->CardInit().SetProgress(3);
    const Shot shots[] = {
        {&run.windows->MainForm(), "main-window.png"},
        {&run.windows->CardInit(), "card-init.png"},
        {&run.windows->CardRemErr(), "card-removed.png"},
        {&run.windows->KomErr(), "communication-error.png"},
        {&run.windows->MonForm(), "card-monitor.png"},
    };
    for (const Shot& s : shots) {
        const QPixmap picture = s.window->grab();
        // A pixmap's size counts device pixels and a window's size does not, so the two agree only
        // at a scale factor of 1.
        EXPECT_EQ(picture.size(), s.window->size()) << s.name;
        if (folder != nullptr) {
            EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + QLatin1Char('/') +
                                     QString::fromLatin1(s.name)));
        }
    }
}
