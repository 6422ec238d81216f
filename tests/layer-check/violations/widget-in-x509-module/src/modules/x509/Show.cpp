#include "modules/x509/X509.h"

#include <QLabel>
