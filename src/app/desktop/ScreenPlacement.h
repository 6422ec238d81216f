// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/desktop: what the viewer has to do with the desktop: placing windows
// on the screen, desktop messages, the names it is known by, Qt's own texts,
// the application object and the general error report it shows.
//
// Where the program's windows go on the screen: centred, and kept inside the
// available geometry (the screen without its panels and docks) of the screen
// they open on, whatever its size and scale.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Moves window so that its centre lies on the centre of area.
void CentreOn(QWidget* window, const QRect& area);
// The available geometry of window's screen (the primary one before it has one).
QRect ScreenArea(const QWidget* window);

// Where a window's frame goes in area: unchanged when it lies inside; else
// shrunk (only where mayShrink, and not below minimumFrame) and moved in. A
// frame larger than area even so keeps its top left corner inside, so that
// the title bar and the menu can be reached.
QRect FittedFrame(QRect frame, const QRect& area, const QSize& minimumFrame, bool mayShrink);

// The margins the desktop's frame adds around window: its own once it is
// framed, else those of another framed window of the program; none for a
// window without a frame.
QMargins FrameMargins(const QWidget* window);

// Fits window's frame into the available geometry of its screen
// (FittedFrame), and again once the desktop has framed it if the frame is
// other than assumed; a window of fixed size is only moved. A window that
// fits stays where it is.
void KeepOnScreen(QWidget* window);

// For a dialog of Qt's own (a file dialog): each time it is shown, its
// minimum size is lowered to what the screen holds, should Qt's layout ask
// for more, and it is made smaller and moved in as KeepOnScreen does.
void FitDialogOnShow(QWidget* dialog);

// Shows a window of the main window's (its parent's) as a dialog opens:
// opened, it lies centred over the main window, made to fit the screen
// first; shown again, it stays where it is. Then raised and made active.
void ShowOverParent(QWidget* window);
