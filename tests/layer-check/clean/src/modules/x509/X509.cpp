#include "modules/x509/X509.h"

#include "data/Reader.h"
#include "util/Text.h"

#include <QByteArray>
