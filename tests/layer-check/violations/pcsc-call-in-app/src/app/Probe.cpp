/*
 * Turns the PC/SC status for a context handle into a bool.
 */
#include "app/Window.h"

#include <winscard.h>

bool Probe(SCARDCONTEXT context) {
    return SCardIsValidContext(context) == SCARD_S_SUCCESS;
}
