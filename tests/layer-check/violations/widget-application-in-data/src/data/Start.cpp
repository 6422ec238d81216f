#include "data/Reader.h"

#include <QApplication>
