#include "modules/overview/ChartView.h"

#include "data/Reader.h"

#include <QWidget>
