#pragma once
#include "data/store/Store.h"
