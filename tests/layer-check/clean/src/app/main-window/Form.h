#pragma once
#include "app/look/Look.h"
#include "data/read/Read.h"
