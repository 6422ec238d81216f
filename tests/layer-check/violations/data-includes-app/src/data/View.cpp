#include "data/Reader.h"

#include "app/Window.h"
#include "util/Text.h"
