#pragma once
// The dump runs the read headless: the card and data layers, no widgets.

#include "data/Reader.h"
