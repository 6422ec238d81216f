// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransactionHolder.h"

// Takes a context, a shared connection and a transaction in turn, each only if the step before
// succeeded, with a flag for each. The destructor undoes just the steps that were reached, in
// reverse order.
TransactionHolder::TransactionHolder(const char* reader) {
    hasContext_ =
        SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context_) == SCARD_S_SUCCESS;
    DWORD protocol = 0;
    connected_ = hasContext_ && SCardConnect(context_, reader, SCARD_SHARE_SHARED,
                                             SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card_,
                                             &protocol) == SCARD_S_SUCCESS;
    holding_ = connected_ && SCardBeginTransaction(card_) == SCARD_S_SUCCESS;
}

TransactionHolder::~TransactionHolder() {
    LetGo();
    if (connected_) {
        SCardDisconnect(card_, SCARD_LEAVE_CARD);
    }
    if (hasContext_) {
        SCardReleaseContext(context_);
    }
}

void TransactionHolder::LetGo() {
    if (holding_) {
        SCardEndTransaction(card_, SCARD_LEAVE_CARD);
        // Clearing the flag makes the destructor's call after a test's own LetGo do nothing.
        holding_ = false;
    }
}
