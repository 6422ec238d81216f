/*
 * Establishes a user-scope PC/SC context, releases it, and returns the release status.
 */
#include "card/Connector.h"

#include <winscard.h>

long Connector::Connect() {
    SCARDCONTEXT context = 0;
    SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context);
    return SCardReleaseContext(context);
}
