#pragma once
// The watcher waits in SCardGetStatusChange() on its own context; only the
// two connector files call the PC/SC API.

#include "util/Text.h"

#include <QObject>
#include <QTimer>
#include <QtCore/QPointer>

class Connector : public QObject {
public:
    long Connect();
    long Watch();
};
