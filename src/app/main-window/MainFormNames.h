// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says of the main window's controls: a name and a
// description in the interface language. The tax payer label needs none of
// its own: its name is its whole text (ElidedLabel). The logo's labels are
// read as they show.

#include "util/Language.h"

struct MainFormControls;

void NameMainFormControls(const MainFormControls& controls, Language language);
