// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/read/ReadCard.h"

#include "data/read/DataObjectReaders.h"
#include "data/read/LoadMonths.h"
#include "data/read/StatusReader.h"

namespace {
// False when the events handled meanwhile abandoned the read.
bool Progress(CardReadWindow& window, int position) {
    window.RefreshCardView();
    window.SetProgress(position);
    // A card message handled here can abandon the read, so the question below has to come after
    // it.
    window.ProcessPendingEvents();
    return !window.ReadAbandoned();
}

// Runs the steps in order, with Progress between them as the point where the read can stop. A
// return after Progress leaves the dialog up: ReadCard asks ReadAbandoned again and hides it.
void ReadSteps(CardAccess& card, Language language, CardView& view, CardReadWindow& window,
               const CardReadSteps& steps) {
    CardData& data = view.Data();
    if (!ReadStatus(card, data, language, view.TextForm())) {
        window.RefreshCardView();
        window.HideProgress();
        // A card pulled while the progress dialog came up failed the status
        // read: its removal notice says what happened, and a card ready anew
        // is read again at once.
        if (!window.ReadAbandoned()) {
            window.ShowCommunicationError();
        }
        return;
    }
    if (!Progress(window, 2)) {
        return;
    }
    // Neither result is tested: a failed exchange leaves its field as it was and the read goes on,
    // unlike a failed status read.
    ReadHashLength(card, data);
    ReadCryptoAlgorithms(card, data);
    view.BindCardNodes();
    if (steps.ReadPublicKey) {
        steps.ReadPublicKey(view);
    }
    if (!Progress(window, 3)) {
        return;
    }
    if (steps.ReadCertificateData) {
        steps.ReadCertificateData(view);
    }
    if (!Progress(window, 4)) {
        return;
    }
    // Decided only after the certificate step, from the hex text now in data; an empty text keeps
    // the node hidden, as ReadCard set it at the start.
    view.SetZertifikat1Visible(!data.CertificateHex.empty());
    view.BindSecurityNodes();
    if (!Progress(window, 5)) {
        return;
    }
    std::string summary;
    LoadMonths(card, view, summary, steps);
    // An event during the month reports still counts: an abandoned read returns before the view is
    // told that its elements changed.
    if (!Progress(window, 6)) {
        return;
    }
    view.QOR_ElementsChange();
    window.RefreshCardView();
    window.HideProgress();
}
} // namespace

void ReadCard(CardAccess& card, Language language, CardView& view, CardReadWindow& window,
              const CardReadSteps& steps) {
    window.ShowProgress();
    view.SetZertifikat1Visible(false);
    try {
        ReadSteps(card, language, view, window, steps);
        // Catches each early return of ReadSteps that an abandoned read caused, and an abandonment
        // noticed only after its last step.
        if (window.ReadAbandoned()) {
            window.HideProgress();
            window.RefreshCardView();
        }
    } catch (...) {
        window.HideProgress();
        window.RefreshCardView();
        throw;
    }
}
