#include "util/Text.h"

#include "card/Connector.h"
