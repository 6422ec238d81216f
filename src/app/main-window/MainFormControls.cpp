// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/MainFormControls.h"

#include "app/look/ArtPainter.h"
#include "app/look/ClientBackground.h"
#include "app/look/ElidedLabel.h"
#include "app/look/FixedColours.h"
#include "app/look/FocusFrame.h"
#include "app/look/GradientFill.h"
#include "app/look/Palette.h"
#include "app/look/Panel.h"
#include "app/look/ProgramArt.h"
#include "app/look/RoundRectRegion.h"
#include "app/look/ShownText.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace {
// Creates the main window's menu bar and client area, then colours them. BuildMainFormControls
// fills one struct of plain pointers through BuildMenu and BuildClientArea; the objects themselves
// belong to their Qt parents under the window, so the struct must not be used after the window is
// gone. ApplyMainFormColours and PaintMainFormBackground work on a filled struct and so come after
// it. PaintMainFormBackground composes the gradient once and passes it to ShowMainFormBackground,
// which scales a copy for the screen and can be called again with the returned image.
QFont FamilyFont(const QStringList& families, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies(families);
    // A pixel size, not a point size: the controls sit in rectangles given in pixels, and text
    // sized in points would grow with the screen's DPI and no longer fit them.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Shared by both logo lines and the tax payer label, so a change here alters all three.
QFont LogoFont() {
    return FamilyFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 13, true);
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other roles
// keep their colours. Without a colour group, setColor covers the active, inactive and disabled
// states alike.
void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The entries appear in the order of the calls. Texts with characters beyond ASCII, such as the
// ellipsis, go through ShownLiteral, the others through QStringLiteral.
void BuildMenu(QMainWindow& window, MainFormControls& c) {
    QMenuBar* mainMenu1 = window.menuBar();
    mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    c.datei1 = mainMenu1->addMenu(QStringLiteral("&Datei"));
    c.datei1->setObjectName(QStringLiteral("Datei1"));
    c.lesungSpeichern1 = c.datei1->addAction(ShownLiteral("Lesung &speichern…"));
    c.lesungSpeichern1->setObjectName(QStringLiteral("LesungSpeichern1"));
    c.lesungSpeichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The access key is the first f, so the four entries of this menu answer to s, f, v and a
    // without a clash.
    c.lesungOeffnen1 = c.datei1->addAction(ShownLiteral("Lesung ö&ffnen…"));
    c.lesungOeffnen1->setObjectName(QStringLiteral("LesungOeffnen1"));
    c.lesungOeffnen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    c.vergleichen1 = c.datei1->addAction(ShownLiteral("&Vergleichen mit…"));
    c.vergleichen1->setObjectName(QStringLiteral("Vergleichen1"));
    c.alleKartenSpeichern1 = c.datei1->addAction(ShownLiteral("&Alle Karten speichern…"));
    c.alleKartenSpeichern1->setObjectName(QStringLiteral("AlleKartenSpeichern1"));
    c.ansicht1 = mainMenu1->addMenu(QStringLiteral("&Ansicht"));
    c.ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    c.kartenMonitor1 = c.ansicht1->addAction(QStringLiteral("&Karten-Monitor"));
    c.kartenMonitor1->setObjectName(QStringLiteral("KartenMonitor1"));
    c.kartenMonitor1->setCheckable(true);
    c.monatsuebersicht1 = c.ansicht1->addAction(ShownLiteral("&Monatsübersicht"));
    c.monatsuebersicht1->setObjectName(QStringLiteral("Monatsuebersicht1"));
    c.monatsuebersicht1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // A submenu that starts empty.
    c.leser1 = c.ansicht1->addMenu(QStringLiteral("&Leser"));
    c.leser1->setObjectName(QStringLiteral("Leser1"));
    c.neuEinlesen1 = c.ansicht1->addAction(QStringLiteral("Karte &neu einlesen"));
    c.neuEinlesen1->setObjectName(QStringLiteral("NeuEinlesen1"));
    c.neuEinlesen1->setShortcut(QKeySequence(Qt::Key_F5));
    // Quitting has no menu entry of its own; its key works in every window
    // of the program, as closing the main window would end them all.
    c.beenden1 = new QAction(&window);
    c.beenden1->setObjectName(QStringLiteral("Beenden1"));
    c.beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    c.beenden1->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut fires only for an action that belongs to a widget. This one is in no menu, so
    // without this line its key would do nothing.
    window.addAction(c.beenden1);

    c.zertifikat1 = mainMenu1->addMenu(QStringLiteral("&Zertifikat"));
    c.zertifikat1->setObjectName(QStringLiteral("Zertifikat1"));
    // The entry in the menu bar is the menu's action, so that is what gets hidden; hiding the
    // QMenu itself would only concern its popup.
    c.zertifikat1->menuAction()->setVisible(false);
    c.anzeigen1 = c.zertifikat1->addAction(QStringLiteral("&Anzeigen"));
    c.anzeigen1->setObjectName(QStringLiteral("Anzeigen1"));
    c.speichern1 = c.zertifikat1->addMenu(QStringLiteral("&Speichern"));
    c.speichern1->setObjectName(QStringLiteral("Speichern1"));
    c.binr1 = c.speichern1->addAction(ShownLiteral("&binär"));
    c.binr1->setObjectName(QStringLiteral("binr1"));
    c.base641 = c.speichern1->addAction(QStringLiteral("b&ase64"));
    c.base641->setObjectName(QStringLiteral("base641"));
}

void BuildClientArea(QMainWindow& window, MainFormControls& c) {
    c.client = new QWidget(&window);
    c.client->setObjectName(QStringLiteral("Client"));
    // There is no layout here: the controls are placed by fixed coordinates, which hold only while
    // the area keeps this size.
    c.client->setFixedSize(ClientAreaSize);
    // Child widgets that set no font of their own inherit this one, among them the tree and the
    // saved read label.
    c.client->setFont(
        FamilyFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, 10));
    window.setCentralWidget(c.client);

    c.qorLabel1 = new QLabel(QStringLiteral("OSTRELAN"), c.client);
    c.qorLabel1->setObjectName(QStringLiteral("QORLabel1"));
    c.qorLabel1->setGeometry(487, 8, 131, 16);
    c.qorLabel1->setFont(LogoFont());

    c.qorLabel2 = new QLabel(QStringLiteral("MODULE"), c.client);
    c.qorLabel2->setObjectName(QStringLiteral("QORLabel2"));
    c.qorLabel2->setGeometry(520, 30, 55, 16);
    c.qorLabel2->setFont(LogoFont());

    c.image1 = new QLabel(c.client);
    c.image1->setObjectName(QStringLiteral("Image1"));
    c.image1->setGeometry(QRect(QPoint(493, 76), CardPictureBox));
    c.image1->setAlignment(Qt::AlignCenter);
    // The picture is made for the device pixel ratio the window has at this moment.
    c.image1->setPixmap(CardPicture(window.devicePixelRatio()));

    c.taxIdLabel = new ElidedLabel(c.client);
    c.taxIdLabel->setObjectName(QStringLiteral("TaxIdLabel"));
    c.taxIdLabel->setFont(LogoFont());
    c.taxIdLabel->setAutoFillBackground(true);
    // The width starts at 0, so the filled background leaves no empty strip before the label is
    // given a width.
    c.taxIdLabel->setGeometry(477, 280, 0, 20);

    // The room below the picture, the whole width right of the panel; the
    // window's own font gets two lines of a reader's name into it.
    c.savedReadLabel = new ElidedLabel(c.client);
    c.savedReadLabel->setObjectName(QStringLiteral("SavedReadLabel"));
    c.savedReadLabel->SetLineCount(2);
    c.savedReadLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.savedReadLabel->setContentsMargins(4, 0, 2, 0);
    c.savedReadLabel->setAutoFillBackground(true);
    // Covers rows 262 to 297 and so overlaps the tax payer label's rows 280 to 299. The two must
    // not show together: this one starts hidden, and RenderReadSource swaps them.
    c.savedReadLabel->setGeometry(466, 262, 186, 36);
    c.savedReadLabel->hide();

    c.tlabel = new TPanel(c.client);
    c.tlabel->setObjectName(QStringLiteral("tlabel"));
    c.tlabel->setGeometry(QRect(QPoint(8, 8), PanelBox));
    // The panel is a window of its own: the gradient does not show through it.
    c.tlabel->setAutoFillBackground(true);

    c.splitter1 = new QSplitter(Qt::Horizontal, c.tlabel);
    c.splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Measured once, with no layout to repeat it, so the panel's own geometry must be set before
    // this line.
    c.splitter1->setGeometry(c.tlabel->contentsRect());
    c.splitter1->setHandleWidth(2);
    c.splitter1->setChildrenCollapsible(false);
    // The order of creation decides the places in the splitter: the tree is index 0 on the left,
    // the memo index 1 on the right. The stretch factors, the sizes and the handle below rely on
    // it.
    c.qorElements = new QTreeWidget(c.splitter1);
    c.qorElements->setObjectName(QStringLiteral("QOR_Elements"));
    c.qorElements->setFrameShape(QFrame::NoFrame);
    c.qorElements->setHeaderHidden(true);
    c.qorElements->setColumnCount(1);
    c.qorElements->setIndentation(19);
    c.qorElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.qorElements->setAutoFillBackground(true);

    c.value = new QPlainTextEdit(c.splitter1);
    c.value->setObjectName(QStringLiteral("Value"));
    c.value->setReadOnly(true);
    c.value->setFrameShape(QFrame::NoFrame);
    c.value->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c.value->setFont(
        FamilyFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, 12));
    // Its tab stops are set with its first text (RenderValue): measuring the
    // font now would load it for a panel that starts empty.

    new FocusFrame(c.qorElements);
    new FocusFrame(c.value);
    QWidget::setTabOrder(c.qorElements, c.value);

    // If the splitter is resized, the tree takes the extra width and the memo keeps its own.
    c.splitter1->setStretchFactor(0, 1);
    c.splitter1->setStretchFactor(1, 0);
    // 169 and 285 make 454 pixels, or 456 with the handle of 2. If the panel's inner width
    // differs, QSplitter spreads the difference over both parts.
    c.splitter1->setSizes({169, 285});
    // A style sheet here would reset the colours of the tree and the memo,
    // so the handle gets the dark shadow colour through its palette.
    QSplitterHandle* handle = c.splitter1->handle(1);
    SetRole(handle, QPalette::Window, handle->palette().color(QPalette::Shadow));
    // Without this the handle would not be filled with the Window colour just set.
    handle->setAutoFillBackground(true);
}
} // namespace

// Meant to run once for a window, as a second call would add all the menus again. Fonts and places
// are set here, the fixed colours and the gradient are not.
MainFormControls BuildMainFormControls(QMainWindow& window) {
    MainFormControls controls;
    BuildMenu(window, controls);
    BuildClientArea(window, controls);
    return controls;
}

// The tree and the memo paint their viewport with the Base role, the labels with Window. The
// labels show that colour only because BuildClientArea turned on their automatic background fill.
void ApplyMainFormColours(const MainFormControls& controls) {
    SetFixedBackground(controls.qorElements, QPalette::Base, ColorFromValue(Palette::Yellow));
    SetFixedBackground(controls.value, QPalette::Base, ColorFromValue(Palette::Cream));
    SetFixedBackground(controls.taxIdLabel, QPalette::Window, ColorFromValue(Palette::Cream));
    SetFixedBackground(controls.savedReadLabel, QPalette::Window, ColorFromValue(Palette::Cream));
    // The logo stands on the gradient, which is as light as these.
    SetFixedText(controls.qorLabel1);
    SetFixedText(controls.qorLabel2);
}

QImage PaintMainFormBackground(const MainFormControls& controls) {
    QWidget* client = controls.client;
    // The colour must be read before the next step: afterwards the Window role holds the picture
    // and no longer a plain colour.
    const QImage background = ClientBackground(client->palette().color(QPalette::Window));
    ShowMainFormBackground(controls, background);
    // A child widget paints its own Window brush only with this set.
    client->setAutoFillBackground(true);
    // The panel keeps the plain window colour rather than inheriting the picture.
    SetRole(controls.tlabel, QPalette::Window, client->palette().color(QPalette::Button));
    // This is the image before any scaling, so it suits a later call at another ratio.
    return background;
}

void ShowMainFormBackground(const MainFormControls& controls, const QImage& background) {
    QWidget* client = controls.client;
    const qreal ratio = client->devicePixelRatio();
    QImage shown = background;
    if (ratio != 1) {
        // At a ratio of 1.5 an image of 100 by 40 becomes 150 by 60. The fast transformation
        // copies the nearest pixel, so some columns come out twice and others once, but no new
        // colour arises.
        shown = background.scaled((QSizeF(background.size()) * ratio).toSize(),
                                  Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Marks the larger image as high resolution, so it still covers its original size in
        // window coordinates. Without this the gradient would appear enlarged and cut off.
        shown.setDevicePixelRatio(ratio);
    }
    QPalette palette = client->palette();
    palette.setBrush(QPalette::Window, QBrush(shown));
    client->setPalette(palette);
}
