#include "data/Reader.h"

#include "util/Text.h"

#include <QSaveFile>

/* A block comment may name SCardTransmit(card, ...) and
#include <QWidget>
   without either counting. */
QString Read(Connector& connector) {
    const long limit = 1'000'000;
    const char quote = '"';
    const std::string logged = Text("SCardTransmit(") + quote + "<QLabel>";
    return QString::fromStdString(logged) + QString::number(connector.Connect() % limit);
}
