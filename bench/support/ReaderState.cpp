// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderState.h"

#include "ChildProcess.h"

#include <winscard.h>

// Polls for the PC/SC service, then for the reader's card state, under one shared deadline.
bool WaitForCard(const std::string& reader, bool present, double seconds) {
    const double deadline = MonotonicSeconds() + seconds;
    SCARDCONTEXT context = 0;
    while (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) !=
           SCARD_S_SUCCESS) {
        if (MonotonicSeconds() > deadline) {
            return false;
        }
    }
    SCARD_READERSTATE state{};
    state.szReader = reader.c_str();
    // Unaware makes the first call report the current state at once.
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    bool reached = false;
    while (!reached && MonotonicSeconds() < deadline) {
        // Waits 100 ms at most, so the deadline is checked regularly.
        if (SCardGetStatusChange(context, 100, &state, 1) == SCARD_S_SUCCESS) {
            reached = ((state.dwEventState & SCARD_STATE_PRESENT) != 0) == present;
            // Handing back the seen state makes the next call wait for a change.
            state.dwCurrentState = state.dwEventState;
        }
    }
    SCardReleaseContext(context);
    return reached;
}
