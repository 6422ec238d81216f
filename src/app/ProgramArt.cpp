#include "app/ProgramArt.h"

// The pictures are packed into the app library; a static library's resources
// must be registered by name before the first use.
static void InitArt() {
    Q_INIT_RESOURCE(vennik);
}

QPixmap CardPicture() {
    InitArt();
    return QPixmap(QStringLiteral(":/vennik/card.png"));
}

QIcon ProgramIcon() {
    InitArt();
    return QIcon(QStringLiteral(":/vennik/vennik.png"));
}
