// SPDX-License-Identifier: GPL-3.0-or-later
// The three status dialogs: design, language texts, progress bar.

#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/look/Palette.h"
#include "app/main-window/MainForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Builds the three status dialogs and compares their geometry, colours, texts and window flags
// with fixed values. All tests but the last create the dialogs on a plain QWidget as parent; the
// last takes them from the windows of a ProgramRun, because it checks how they relate to the real
// main window. The helpers measure a text in its widget's own font, so that each text is compared
// with the room its control really has. The tests of a card in use call SetCardInUse on one dialog
// and then read back its labels and size.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Takes a QLabel or a QPushButton only: whatever is not a label is used as a button without a
// further check. The result is the bare advance of the text, without margins or a button's frame.
int TextWidth(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->fontMetrics().horizontalAdvance(label->text());
    }
    const auto* button = qobject_cast<const QPushButton*>(widget);
    return button->fontMetrics().horizontalAdvance(button->text());
}

// A control with the design rectangle and font size in pixels it must have. The widget belongs to
// its dialog, which must outlive the check.
struct Placed {
    QWidget* widget;
    QRect geometry;
    int pixelSize;
};

// Position and height must match exactly, but the design width is a lower bound: a label designed
// 97 wide passes at 97 or 110, not at 96. The text must then fit into the width the control really
// has.
void ExpectPlaced(const std::vector<Placed>& controls) {
    for (const Placed& c : controls) {
        const std::string name = c.widget->objectName().toStdString();
        // Labels keep their place and height and grow only when their text needs it.
        EXPECT_EQ(c.widget->pos(), c.geometry.topLeft()) << name;
        EXPECT_EQ(c.widget->height(), c.geometry.height()) << name;
        EXPECT_GE(c.widget->width(), c.geometry.width()) << name;
        EXPECT_LE(TextWidth(c.widget), c.widget->width()) << name;
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixelSize)
            << c.widget->objectName().toStdString();
        // QFont::family() is the family asked for, not the font found, so this also holds on a
        // machine without Tahoma.
        EXPECT_EQ(c.widget->font().family(), QStringLiteral("Tahoma"));
    }
}
} // namespace

TEST(Dialogs, DesignSizesFontsAndColours) {
    // The dialogs are children of main but live on the stack. Declared after it, they are
    // destroyed before it and leave its list of children, so main never deletes them itself.
    QWidget main;
    TCardInit cardInit(&main);
    TCardRemErr cardRemErr(&main);
    TKomErr komErr(&main);
    EXPECT_EQ(cardInit.size(), QSize(202, 69));
    EXPECT_EQ(cardRemErr.size(), QSize(133, 78));
    EXPECT_EQ(komErr.size(), QSize(222, 111));
    EXPECT_EQ(cardInit.palette().color(QPalette::Window), QColor(228, 210, 92));
    EXPECT_EQ(cardRemErr.palette().color(QPalette::Window), QColor(243, 232, 109));
    EXPECT_EQ(komErr.palette().color(QPalette::Window), QColor(243, 232, 109));
    EXPECT_TRUE(cardInit.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(cardRemErr.windowFlags() & Qt::FramelessWindowHint);
    // Of the three, only this dialog has a frame, and so a caption and a close button.
    EXPECT_FALSE(komErr.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(komErr.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(komErr.isModal());
    EXPECT_EQ(komErr.windowTitle(), QStringLiteral("Kommunikationsfehler"));
    ExpectPlaced({
        {cardInit.Label1(), QRect(12, 8, 181, 23), 19},
        {cardRemErr.Label1(), QRect(16, 8, 97, 33), 27},
        {cardRemErr.Label2(), QRect(16, 47, 102, 13), 11},
        {komErr.Label1(), QRect(24, 8, 158, 19), 16},
        {komErr.Label2(), QRect(8, 40, 206, 13), 11},
        {komErr.Label3(), QRect(88, 56, 22, 13), 11},
        {komErr.AbortButton(), QRect(64, 75, 75, 25), 11},
    });
    EXPECT_EQ(cardInit.ReadBar()->geometry(), QRect(12, 37, 181, 16));
    EXPECT_EQ(cardInit.ReadBar()->minimum(), 0);
    // With a range of 0 to 6, a value of 4 fills two thirds of the bar.
    EXPECT_EQ(cardInit.ReadBar()->maximum(), 6);
    EXPECT_EQ(cardInit.Label1()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(cardRemErr.Label1()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(komErr.Label1()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(Dialogs, SetLanguageInTheThreeColumns) {
    struct Case {
        std::string code;
        const char* cardInit;
        const char* attention;
        const char* removed;
        const char* komErr;
        const char* advice;
        const char* orText;
        const char* abort;
    };
    // An empty code must give the same German texts as "de". The texts are UTF-8 literals, which
    // Utf8 decodes before the comparison.
    const Case cases[] = {
        {"", "Karte wird eingelesen", "Achtung", "Karte wurde entfernt", "Kommunikationsfehler",
         "Kartenleser anschalten und QOR einstecken", "oder", "Abbrechen"},
        {"de", "Karte wird eingelesen", "Achtung", "Karte wurde entfernt", "Kommunikationsfehler",
         "Kartenleser anschalten und QOR einstecken", "oder", "Abbrechen"},
        {"fr", "Lecture données carte", "Attention", "Carte retirée", "Erreur de communication",
         "Connecter le lecteur de carte et insérer QOR", "ou", "Abandon"},
        {"uk", "Reading card data", "Caution", "Card was removed", "Communication error",
         "Connect card reader and insert QOR", "or", "Abort"},
    };
    for (const Case& c : cases) {
        // New dialogs for each language, so that a label widened for one row cannot help the next
        // one to pass.
        QWidget main;
        TCardInit cardInit(&main);
        TCardRemErr cardRemErr(&main);
        TKomErr komErr(&main);
        cardInit.SetLanguage(LanguageOfCode(c.code));
        cardRemErr.SetLanguage(LanguageOfCode(c.code));
        komErr.SetLanguage(LanguageOfCode(c.code));
        EXPECT_EQ(cardInit.Label1()->text(), Utf8(c.cardInit)) << c.code;
        EXPECT_EQ(cardRemErr.Label1()->text(), Utf8(c.attention)) << c.code;
        EXPECT_EQ(cardRemErr.Label2()->text(), Utf8(c.removed)) << c.code;
        EXPECT_EQ(komErr.Label1()->text(), Utf8(c.komErr)) << c.code;
        EXPECT_EQ(komErr.Label2()->text(), Utf8(c.advice)) << c.code;
        EXPECT_EQ(komErr.Label3()->text(), Utf8(c.orText)) << c.code;
        EXPECT_EQ(komErr.AbortButton()->text(), Utf8(c.abort)) << c.code;
        // No text is cut off, and none runs past the dialog's edge.
        for (QLabel* label : {cardInit.Label1(), cardRemErr.Label1(), cardRemErr.Label2(),
                              komErr.Label1(), komErr.Label2(), komErr.Label3()}) {
            EXPECT_LE(TextWidth(label), label->width()) << c.code;
            // QRect::right() is left + width - 1: a label at 8 that is 206 wide ends at 213, in a
            // dialog 222 wide.
            EXPECT_LE(label->geometry().right(), label->parentWidget()->width()) << c.code;
        }
        // The caption stays German.
        EXPECT_EQ(komErr.windowTitle(), QStringLiteral("Kommunikationsfehler"));
    }
}

// A card another program holds: the dialog says so in the interface
// language and names the reader, a line taller; asked again, it asks for a
// reader and a card as before.
TEST(Dialogs, CommunicationErrorNamesTheReaderOfACardInUse) {
    const struct {
        const char* code;
        const char* inUse;
        const char* advice;
    } cases[] = {
        {"de", "Karte wird von einem anderen Programm benutzt",
         "Kartenleser anschalten und QOR einstecken"},
        {"fr", "La carte est utilisée par un autre programme",
         "Connecter le lecteur de carte et insérer QOR"},
        {"uk", "The card is in use by another program", "Connect card reader and insert QOR"},
    };
    const std::string longName = "Gemalto PC Twin Reader (645D3F2A) 00 00 with a long name";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QWidget main;
        TKomErr komErr(&main);
        komErr.SetLanguage(LanguageOfCode(c.code));
        // Names are PC/SC's UTF-8, not the program's Windows-1252.
        for (const std::string& reader :
             {std::string("Virtual PCD 00 01"), longName, std::string("Lesegerät Čtečka 00 00")}) {
            // The same dialog takes the three names in turn with no reset between them, so each
            // call must fully replace the name before, also a long one by a shorter one.
            komErr.SetCardInUse(reader);
            EXPECT_EQ(komErr.Label2()->text(), Utf8(c.inUse));
            // The dialog is not shown here, so isVisible() would be false for every label;
            // isHidden() tells whether the label itself was hidden.
            EXPECT_FALSE(komErr.ReaderLabel()->isHidden());
            // Equality with the whole name also shows that none of the three is elided.
            EXPECT_EQ(komErr.ReaderLabel()->text(), QString::fromStdString(reader));
            // The reader's line adds 16 pixels to the design height of 111. The width is left
            // open, since it may grow with the name.
            EXPECT_EQ(komErr.height(), 127);
            // The cast gives the braced list a single element type, as ReaderLabel() returns an
            // ElidedLabel.
            for (QLabel* label :
                 {komErr.Label2(), static_cast<QLabel*>(komErr.ReaderLabel()), komErr.Label3()}) {
                EXPECT_LE(TextWidth(label), label->width()) << label->text().toStdString();
                EXPECT_LE(label->geometry().right(), komErr.width());
            }
            EXPECT_LE(komErr.AbortButton()->geometry().bottom(), komErr.height());
        }
        // An empty name ends the card-in-use state. Coming after the long names, it must also take
        // back the extra line and any widening, and the button returns to its design place.
        komErr.SetCardInUse("");
        EXPECT_EQ(komErr.Label2()->text(), Utf8(c.advice));
        EXPECT_TRUE(komErr.ReaderLabel()->isHidden());
        EXPECT_EQ(komErr.size(), QSize(222, 111));
        EXPECT_EQ(komErr.AbortButton()->geometry().topLeft(), QPoint(64, 75));
    }
}

// A reader's name too long even for the widened dialog ends in "…", with
// the whole name as its tool tip and as what a screen reader reads.
TEST(Dialogs, CommunicationErrorElidesAReaderNameTooLongForIt) {
    const QString longest = QStringLiteral("Identiv uTrust 3700 F CL Reader [uTrust 3700 F CL "
                                           "Reader] (55041945203281) 00 00 on a docking station");
    QWidget main;
    TKomErr komErr(&main);
    komErr.SetCardInUse(longest.toStdString());
    ElidedLabel& reader = *komErr.ReaderLabel();
    // For this name the dialog grows from 222 to 480 pixels, and the label must still cut the
    // text.
    EXPECT_EQ(komErr.width(), 480);
    EXPECT_TRUE(reader.text().endsWith(QChar(0x2026))) << reader.text().toStdString();
    // chopped(1) drops the "…"; what is left must be the unchanged start of the name.
    EXPECT_TRUE(longest.startsWith(reader.text().chopped(1)));
    EXPECT_LE(TextWidth(&reader), reader.width());
    // Eight pixels stay free on the right: in a dialog 480 wide the label may end at 472 at most.
    EXPECT_LE(reader.geometry().right(), komErr.width() - 8);
    // The font keeps its width: the name is cut, not squeezed.
    EXPECT_EQ(reader.font().stretch(), komErr.font().stretch());
    EXPECT_EQ(reader.toolTip(), longest);
    EXPECT_EQ(reader.accessibleName(), longest);
    // The dialog's own description must carry the uncut name too, not just the label.
    EXPECT_TRUE(komErr.accessibleDescription().endsWith(longest));
}

TEST(Dialogs, ShowingCardInitEmptiesTheBarOnlyWhenItWasHidden) {
    QWidget main;
    // A fixed place for the centring check below; the centre of this rectangle is (425, 254).
    main.setGeometry(100, 100, 652, 310);
    TCardInit cardInit(&main);
    // Set while the dialog is still hidden, so the first show() must throw the 4 away.
    cardInit.SetProgress(4);
    cardInit.show();
    EXPECT_EQ(cardInit.ReadBar()->value(), 0);
    cardInit.SetProgress(3);
    // The dialog is already visible, so this second show() must not touch a reading in progress:
    // the 3 stays.
    cardInit.show();
    EXPECT_EQ(cardInit.ReadBar()->value(), 3);
    cardInit.hide();
    cardInit.show();
    EXPECT_EQ(cardInit.ReadBar()->value(), 0);
    // Centred over the main window.
    const QPoint offset = cardInit.frameGeometry().center() - main.frameGeometry().center();
    // One pixel is allowed because the centre of a rectangle with an even side is rounded to whole
    // pixels.
    EXPECT_LE(offset.manhattanLength(), 1);
}

TEST(Dialogs, SetProgressLetsPendingEventsThrough) {
    QWidget main;
    TCardInit cardInit(&main);
    bool ran = false;
    // A queued call waits as an event for cardInit. The test runs no event loop, so the lambda can
    // only have run by the check below if SetProgress itself processes events.
    QMetaObject::invokeMethod(
        &cardInit, [&] { ran = true; }, Qt::QueuedConnection);
    cardInit.SetProgress(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(cardInit.ReadBar()->value(), 2);
}

// Owned by the main window, the status dialogs stay above it when the user
// clicks it, and still never block it.
TEST(Dialogs, StayAboveTheMainWindowWithoutBlockingIt) {
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    struct Case {
        QWidget* dialog;
        QSize size;
        bool frameless;
    };
    const Case cases[] = {
        {&run.windows->CardInit(), QSize(202, 69), true},
        {&run.windows->CardRemErr(), QSize(133, 78), true},
        {&run.windows->KomErr(), QSize(222, 111), false},
    };
    for (const Case& c : cases) {
        const std::string name = c.dialog->objectName().toStdString();
        // The native window handle exists once the dialog has been shown, so this must come before
        // the checks on windowHandle().
        c.dialog->show();
        EXPECT_TRUE(c.dialog->isWindow()) << name;
        EXPECT_EQ(c.dialog->parentWidget(), &main) << name;
        ASSERT_NE(c.dialog->windowHandle(), nullptr) << name;
        // The transient parent is what tells the window system to keep the dialog above the main
        // window.
        EXPECT_EQ(c.dialog->windowHandle()->transientParent(), main.windowHandle()) << name;
        // windowType() leaves out the hint flags, so one comparison serves the framed and the
        // frameless dialogs.
        EXPECT_EQ(c.dialog->windowType(), Qt::Dialog) << name;
        EXPECT_EQ(c.dialog->windowModality(), Qt::NonModal) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
        EXPECT_TRUE(main.isEnabled()) << name;
        EXPECT_EQ(c.dialog->size(), c.size) << name;
        EXPECT_EQ(bool(c.dialog->windowFlags() & Qt::FramelessWindowHint), c.frameless) << name;
        // Hidden again, so that the next dialog is checked without this one on the screen.
        c.dialog->hide();
    }
    EXPECT_FALSE(run.windows->KomErr().isModal());
    EXPECT_EQ(run.windows->KomErr().windowTitle(), QStringLiteral("Kommunikationsfehler"));
    EXPECT_EQ(run.windows->CardRemErr().Label2()->text(), QStringLiteral("Karte wurde entfernt"));
}
