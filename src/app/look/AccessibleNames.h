// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says of the program's windows: the roles of the
// frameless dialogs and the overview's chart, the card monitor's log by name
// and description in the interface language. The main window names its
// controls itself (main-window/MainFormNames.h), the dialogs take theirs from
// their own labels, the month overview from its texts.

#include "util/Language.h"

class QTextEdit;

// Qt reads a frameless status dialog (a QWidget, not a QDialog) as a plain
// client area and the month overview's chart view as a scroll area; with
// these roles a screen reader announces the one as a dialog when it shows
// and the other as a chart. Once per program; later calls do nothing.
void InstallAccessibleRoles();

void NameMonitorLog(QTextEdit& log, Language language);
