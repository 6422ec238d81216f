// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/AccessibleNames.h"

#include "app/look/ShownText.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QTextEdit>

namespace {
// Asked once for each class of the object's, most derived first: the role
// is given for the object's own class, so Qt's interfaces for the classes
// below it never take over.
QAccessibleInterface* ProgramRole(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || key != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // The chart's view comes from the overview module, which the program
    // does not link: it is known by its class's name.
    if (widget->inherits("QChartView")) {
        return new QAccessibleWidget(widget, QAccessible::Chart);
    }
    if (widget->windowType() == Qt::Dialog && qobject_cast<QDialog*>(widget) == nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramRole);
        return true;
    }();
    static_cast<void>(installed);
}

void NameMonitorLog(QTextEdit& log, Language language) {
    log.setAccessibleName(ShownLiteral(language, "Protokoll des Karten-Monitors",
                                       "Journal du moniteur de carte", "Card monitor log"));
    log.setAccessibleDescription(ShownLiteral(
        language, "Je Zeile ein Befehl an die Karte, ihre Antwort oder ein Kartenereignis",
        "Par ligne une commande à la carte, sa réponse ou un événement de la carte",
        "Each line a command to the card, its answer or a card event"));
}
