#include "app/Window.h"

#include "card/Connector.h"
#include "util/Text.h"

#include <QApplication>
