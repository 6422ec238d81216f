// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExclusiveHolder.h"

// Takes a context, then an exclusive connection in it, and keeps each outcome in a flag. Nothing
// is thrown when the reader is busy, so a test has to ask Holding().
ExclusiveHolder::ExclusiveHolder(const char* reader) {
    hasContext_ =
        SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_) == SCARD_S_SUCCESS;
    DWORD protocol = 0;
    holding_ = hasContext_ && SCardConnect(context_, reader, SCARD_SHARE_EXCLUSIVE,
                                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card_,
                                           &protocol) == SCARD_S_SUCCESS;
}

ExclusiveHolder::~ExclusiveHolder() {
    // The card handle is given back before the context it was opened in.
    LetGo();
    if (hasContext_) {
        SCardReleaseContext(context_);
    }
}

void ExclusiveHolder::LetGo() {
    if (holding_) {
        SCardDisconnect(card_, SCARD_LEAVE_CARD);
        holding_ = false;
    }
}
