#pragma once

#include "data/Reader.h"

#include <QString>
#include <qtreewidget.h>
