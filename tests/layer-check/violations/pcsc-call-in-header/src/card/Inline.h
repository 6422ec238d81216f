/*
 * Reconnects a card in shared mode over T=1 without resetting it.
 */
#pragma once

#include <winscard.h>

inline long Reconnect(SCARDHANDLE card, DWORD* protocol) {
    return SCardReconnect(card, SCARD_SHARE_SHARED, SCARD_PROTOCOL_T1, SCARD_LEAVE_CARD, protocol);
}
