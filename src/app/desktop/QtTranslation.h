// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the save dialog, Yes and No of its overwrite question, the
// buttons of message boxes, the text panel's context menu) in the interface
// language: Qt's German or French translation from the system's Qt
// translations folder (qt6-translations-l10n on Debian). English keeps Qt's
// own texts.

#include "util/Language.h"

// Qt's French or German translation; English loads none.
// Replaces the translation loaded before; false when none is loaded (English,
// or the translation is not installed, which leaves Qt's texts English).
bool LoadQtTranslation(Language language);
