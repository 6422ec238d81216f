/*
 * Runs one read of the card and keeps the window in step with it. The status comes first, and
 * without it nothing else is read; then follow the card's properties, public key, certificate and
 * months, which all gather in the view and its data. ReadCard wraps this sequence so that the
 * progress display is also taken down when a step throws.
 */
#include "data/ReadCard.h"

#include "data/DataObjectReaders.h"
#include "data/LoadMonths.h"
#include "data/StatusReader.h"

namespace {
// The view is refreshed before events are processed, so the window can paint what has been read so
// far.
void Progress(CardReadWindow& window, int position) {
    window.RefreshCardView();
    window.SetProgress(position);
    window.ProcessPendingEvents();
}

void ReadSteps(CardView& view, CardReadWindow& window, const CardReadSteps& steps) {
    CardData& data = view.Data();
    // A failed status read is shown here and ends the read normally; the caller sees no exception.
    if (!ReadStatus(data)) {
        window.RefreshCardView();
        window.HideProgress();
        window.ShowCommunicationError();
        return;
    }
    Progress(window, 2);
    ReadHashLength(data);
    ReadCryptoAlgorithms(data);
    view.BindCardNodes();
    if (steps.ReadPublicKey) {
        steps.ReadPublicKey(view);
    }
    Progress(window, 3);
    if (steps.ReadCertificateData) {
        steps.ReadCertificateData(view);
    }
    Progress(window, 4);
    // ReadCard hid this at the start; it can be decided only after the certificate step, which may
    // have been left out or stored nothing.
    view.SetZertifikat1Visible(!data.CertificateHex.empty());
    view.BindSecurityNodes();
    Progress(window, 5);
    std::string summary;
    LoadMonths(view, summary, steps);
    Progress(window, 6);
    view.QOR_ElementsChange();
    window.RefreshCardView();
    window.HideProgress();
}
} // namespace

void ReadCard(CardView& view, CardReadWindow& window, const CardReadSteps& steps) {
    window.ShowProgress();
    view.SetZertifikat1Visible(false);
    try {
        ReadSteps(view, window, steps);
    } catch (...) {
        // The window is tidied up first and the exception passed on, so reporting it is left to
        // the caller.
        window.HideProgress();
        window.RefreshCardView();
        throw;
    }
}
