/*
 * Ends a card connection without resetting or ejecting the card.
 */
#include "data/Reader.h"

#include <winscard.h>

long Disconnect(SCARDHANDLE card) {
    return SCardDisconnect(card, SCARD_LEAVE_CARD);
}
