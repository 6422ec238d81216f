#include "card/Connector.h"

#include <QObject>
#include <QtWidgets/QDialog>
