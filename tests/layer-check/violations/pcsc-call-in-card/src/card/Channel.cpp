/*
 * Hands SCardTransmit one buffer for both command and answer, and returns its status.
 */
#include "card/Connector.h"

#include <winscard.h>

long Transmit(SCARDHANDLE card, const SCARD_IO_REQUEST* protocol) {
    BYTE answer[258];
    DWORD length = sizeof answer;
    return SCardTransmit(card, protocol, answer, 5, nullptr, answer, &length);
}
