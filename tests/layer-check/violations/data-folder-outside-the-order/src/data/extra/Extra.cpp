#include "data/store/Store.h"
