#include "data/Reader.h"

#include "modules/x509/X509.h"
