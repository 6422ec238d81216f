#include "card/Connector.h"
#include "data/Reader.h"
