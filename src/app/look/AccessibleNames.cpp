// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/AccessibleNames.h"

#include "app/look/ElidedLabel.h"
#include "app/look/ShownText.h"
#include "app/main-window/MainFormControls.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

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

void NameMainFormControls(const MainFormControls& controls, Language language) {
    controls.qorElements->setAccessibleName(
        ShownLiteral(language, "Elemente der Karte", "Éléments de la carte", "Card elements"));
    controls.qorElements->setAccessibleDescription(
        ShownLiteral(language, "Der Wert des gewählten Elements steht im Textfeld daneben",
                     "La valeur de l'élément choisi s'affiche dans le champ de texte à côté",
                     "The chosen element's value shows in the text panel beside it"));
    controls.value->setAccessibleName(
        ShownLiteral(language, "Wert des Elements", "Valeur de l'élément", "Element value"));
    controls.value->setAccessibleDescription(
        ShownLiteral(language, "Der Wert des in der Baumansicht gewählten Elements, nur zum Lesen",
                     "La valeur de l'élément choisi dans l'arborescence, en lecture seule",
                     "The value of the element chosen in the tree, read-only"));
    controls.image1->setAccessibleName(
        ShownLiteral(language, "Kartenbild", "Image de la carte", "Card picture"));
    controls.image1->setAccessibleDescription(
        ShownLiteral(language, "Eine QOR-Karte mit ihrem Chip", "Une carte QOR avec sa puce",
                     "A QOR card with its chip"));
    controls.taxIdLabel->setAccessibleDescription(ShownLiteral(
        language, "Steuerpflichtigen-ID und QOR-Nummer der Karte",
        "Identifiant fiscal et numéro QOR de la carte", "The card's tax payer ID and QOR number"));
}

void NameMonitorLog(QTextEdit& log, Language language) {
    log.setAccessibleName(ShownLiteral(language, "Protokoll des Karten-Monitors",
                                       "Journal du moniteur de carte", "Card monitor log"));
    log.setAccessibleDescription(ShownLiteral(
        language, "Je Zeile ein Befehl an die Karte, ihre Antwort oder ein Kartenereignis",
        "Par ligne une commande à la carte, sa réponse ou un événement de la carte",
        "Each line a command to the card, its answer or a card event"));
}
