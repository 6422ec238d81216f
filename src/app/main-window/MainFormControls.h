// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's controls at their design places and in their design
// fonts: the menu "Datei" (saving and opening a read file), "Ansicht" (the card monitor, the month
// overview, the readers, reading the card anew) / "Zertifikat" with their access keys, the
// program-wide key that quits, the lowered panel with the element tree and
// the value memo, the two-line logo, the card picture and the tax payer
// label, or in its place the line naming the read file shown; and the
// colours and gradient they are drawn in.

#include <QImage>

class ElidedLabel;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QWidget;
class TPanel;

struct MainFormControls {
    QWidget* client = nullptr;
    QLabel* qorLabel1 = nullptr;
    QLabel* qorLabel2 = nullptr;
    QLabel* image1 = nullptr;
    ElidedLabel* taxIdLabel = nullptr;
    // In the tax payer label's place while a read file is shown, on two lines.
    ElidedLabel* savedReadLabel = nullptr;
    TPanel* tlabel = nullptr;
    QTreeWidget* qorElements = nullptr;
    QSplitter* splitter1 = nullptr;
    QPlainTextEdit* value = nullptr;
    QMenu* datei1 = nullptr;
    QAction* lesungSpeichern1 = nullptr;
    QAction* lesungOeffnen1 = nullptr;
    QAction* vergleichen1 = nullptr;
    QAction* alleKartenSpeichern1 = nullptr;
    QMenu* ansicht1 = nullptr;
    QAction* kartenMonitor1 = nullptr;
    QAction* monatsuebersicht1 = nullptr;
    QMenu* leser1 = nullptr;
    QAction* neuEinlesen1 = nullptr;
    QAction* beenden1 = nullptr;
    QMenu* zertifikat1 = nullptr;
    QAction* anzeigen1 = nullptr;
    QMenu* speichern1 = nullptr;
    QAction* binr1 = nullptr;
    QAction* base641 = nullptr;
};

// Builds the menu bar and the client area of window; the "Zertifikat" menu
// starts hidden.
MainFormControls BuildMainFormControls(QMainWindow& window);
// The program's fixed background colours of the tree, the memo and the label,
// with black text on them and on the logo, whatever the desktop's palette.
void ApplyMainFormColours(const MainFormControls& controls);
// Lays the client area's gradient, packed at build time, on the window's
// colour once and makes it the area's background brush (the window has no
// paint handler that would draw it again); the panel keeps the plain window
// colour. Returns the image.
QImage PaintMainFormBackground(const MainFormControls& controls);
// Makes background the client area's brush at the area's device pixel ratio:
// at any ratio other than 1 each of its pixels becomes a block of device
// pixels, so the painter scales nothing and mixes no neighbouring colours.
void ShowMainFormBackground(const MainFormControls& controls, const QImage& background);
