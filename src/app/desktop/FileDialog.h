// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog the viewer's windows ask for a file with: Qt's own dialog (the
// tests answer it in advance, and it looks the same on every desktop), kept
// on the screen it opens on.

#include <QFileDialog>
#include <QString>

class QWidget;

// To save, a file that need not exist yet; to open, one that exists.
// suffix: added to a name typed without one ("pdf"); none when empty.
QFileDialog* NewFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& suffix);
