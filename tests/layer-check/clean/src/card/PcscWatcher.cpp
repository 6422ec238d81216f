/*
 * Waits up to 500 ms for one reader's state, then cancels.
 */
#include "card/Connector.h"

#include <winscard.h>

long Connector::Watch() {
    SCARDCONTEXT context = 0;
    SCARD_READERSTATE state{};
    SCardGetStatusChange(context, 500, &state, 1);
    return SCardCancel(context);
}
