#include "app/Window.h"

#include "../modules/overview/ChartView.h"
