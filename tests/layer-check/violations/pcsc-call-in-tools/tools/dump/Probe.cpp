/*
 * Releases PC/SC memory through a function pointer, not a direct call.
 */
#include "Dump.h"

#include <winscard.h>

long Free(SCARDCONTEXT context, void* memory) {
    const auto free = &SCardFreeMemory;
    return free(context, memory);
}
