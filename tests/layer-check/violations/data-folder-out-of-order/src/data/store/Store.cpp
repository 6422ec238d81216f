#include "data/store/Store.h"

#include "data/read/Read.h"
