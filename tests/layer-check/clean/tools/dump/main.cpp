/*
 * Reads through a new Connector; exits 1 when the text is empty.
 */
#include "Dump.h"
#include "data/Reader.h"

int main() {
    Connector connector;
    return Read(connector).isEmpty() ? 1 : 0;
}
