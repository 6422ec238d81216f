#include "modules/overview/ChartView.h"
#include "modules/x509/X509.h"
