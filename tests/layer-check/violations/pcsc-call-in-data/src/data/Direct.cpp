#include "data/Reader.h"

#include <winscard.h>

long Readers(SCARDCONTEXT context, char* names, DWORD* length) {
    // Past the connector, straight to the service:
    return SCardListReaders(context, nullptr, names, length);
}
