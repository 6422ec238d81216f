#include "app/look/Look.h"

#include "app/main-window/Form.h"
