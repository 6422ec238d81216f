#include "Dump.h"
#include "modules/x509/X509.h"
