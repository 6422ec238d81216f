#include "app/look/Look.h"
