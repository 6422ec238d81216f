// The tests' rig waits for pcscd itself, outside the checked folders.
#include <winscard.h>

bool ServiceUp() {
    SCARDCONTEXT context = 0;
    return SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) == SCARD_S_SUCCESS;
}
