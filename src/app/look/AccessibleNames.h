// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says of the main window's controls and of the card
// monitor's log: a name and a description in the interface language. The
// tax payer label needs none of its own: its name is its whole text
// (ElidedLabel). The logo's labels are read as they show. The dialogs take
// theirs from their own labels, the month overview from its texts.

#include "util/Language.h"

class QTextEdit;
struct MainFormControls;

// Qt reads a frameless status dialog (a QWidget, not a QDialog) as a plain
// client area and the month overview's chart view as a scroll area; with
// these roles a screen reader announces the one as a dialog when it shows
// and the other as a chart. Once per program; later calls do nothing.
void InstallAccessibleRoles();

void NameMainFormControls(const MainFormControls& controls, Language language);
void NameMonitorLog(QTextEdit& log, Language language);
