#include "data/read/Read.h"

#include "data/store/Store.h"
