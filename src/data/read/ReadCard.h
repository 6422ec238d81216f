// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read sequence: status, hash length, algorithms, public key,
// certificate and booked months with their report, behind the progress
// dialog, which counts 0, 2, 3, 4, 5 and 6.

#include "card/CardAccess.h"
#include "data/read/CardReadSteps.h"
#include "data/read/CardReadWindow.h"
#include "data/tree/CardView.h"
#include "util/Language.h"

// The commands go to card; the texts read are in language, the card's own
// texts in the view's text form. A failed status read hides the progress and
// shows the communication-error dialog. A read the window abandons ends at
// its next step with the progress hidden; what it read so far stays in the
// view for the window to discard. An error that ends the read also hides the
// progress before it leaves for the general error report.
void ReadCard(CardAccess& card, Language language, CardView& view, CardReadWindow& window,
              const CardReadSteps& steps);
