#include "util/Text.h"

#include "../app/Window.h"
