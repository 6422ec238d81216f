// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/MainFormNames.h"

#include "app/look/ElidedLabel.h"
#include "app/look/ShownText.h"
#include "app/main-window/MainFormControls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

// Gives five of the main window's controls their texts for assistive technology, choosing among
// German, French and English by the language passed in. It only sets texts and keeps no state, so
// it can run again after a change of language and simply replaces the earlier ones. The struct
// must already be filled by BuildMainFormControls, as the pointers are used unchecked.
void NameMainFormControls(const MainFormControls& controls, Language language) {
    controls.qorElements->setAccessibleName(
        ShownLiteral(language, "Elemente der Karte", "Éléments de la carte", "Card elements"));
    // Tells in words what the layout shows the eye: choosing in the tree changes the text beside
    // it.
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
    // This label holds only a pixmap and has no text a screen reader could fall back on.
    controls.image1->setAccessibleName(
        ShownLiteral(language, "Kartenbild", "Image de la carte", "Card picture"));
    controls.image1->setAccessibleDescription(
        ShownLiteral(language, "Eine QOR-Karte mit ihrem Chip", "Une carte QOR avec sa puce",
                     "A QOR card with its chip"));
    controls.taxIdLabel->setAccessibleDescription(ShownLiteral(
        language, "Steuerpflichtigen-ID und QOR-Nummer der Karte",
        "Identifiant fiscal et numéro QOR de la carte", "The card's tax payer ID and QOR number"));
    // Only a description is set here; the caption itself changes with the file shown and is set in
    // RenderReadSource.
    controls.savedReadLabel->setAccessibleDescription(
        ShownLiteral(language, "Die Datei zeigt eine gespeicherte Lesung, nicht die Karte im Leser",
                     "Le fichier montre une lecture enregistrée, non la carte du lecteur",
                     "The file shows a saved read, not the card in the reader"));
}
