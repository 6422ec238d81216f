// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/SaveAllCardsWindow.h"

#include "app/look/ShownText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Supplies the words and the dialog for saving the cards of several readers, one line of text per
// reader. Begin sets up the lines and may be called again for a new run; SetLine then replaces the
// text of one line. The index SetLine takes is a position in the list last given to Begin, so the
// caller has to keep that order. labels_ and readers_ run in parallel, entry for entry.
SaveAllCardsTexts SaveAllCardsTextsIn(Language language) {
    // Matched to the fields of SaveAllCardsTexts by position: all are QString, so two swapped
    // entries would still compile and show the wrong words.
    return {
        ShownLiteral(language, "Alle Karten speichern", "Enregistrer toutes les cartes",
                     "Save every card"),
        ShownLiteral(language, "wird gelesen…", "lecture…", "reading…"),
        ShownLiteral(language, "gespeichert als %1", "enregistrée sous %1", "saved as %1"),
        ShownLiteral(language, "nicht gespeichert: %1 gibt es schon",
                     "non enregistrée : %1 existe déjà", "not saved: %1 exists already"),
        ShownLiteral(language, "nicht gespeichert: %1: %2", "non enregistrée : %1 : %2",
                     "not saved: %1: %2"),
        ShownLiteral(language, "nicht gespeichert", "non enregistrée", "not saved"),
        ShownLiteral(language, "keine Karte", "pas de carte", "no card"),
        ShownLiteral(language, "keine QOR-Karte", "pas de carte QOR", "no QOR card"),
        ShownLiteral(language, "von einem anderen Programm benutzt",
                     "utilisée par un autre programme", "in use by another program"),
        ShownLiteral(language, "nicht gelesen: keine Antwort von Karte oder Leser",
                     "non lue : pas de réponse de la carte ou du lecteur",
                     "not read: no answer from the card or reader"),
        ShownLiteral(language, "nicht gelesen: Kommunikationsfehler",
                     "non lue : erreur de communication", "not read: communication error"),
        ShownLiteral(language, "nicht gelesen: %1", "non lue : %1", "not read: %1"),
        ShownLiteral(language, "&Schließen", "&Fermer", "&Close"),
    };
}

SaveAllCardsWindow::SaveAllCardsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveAllCardsWindow"));
    auto* layout = new QVBoxLayout(this);
    // A layout of its own, so that lines added later by Begin stay above the close button.
    lines_ = new QVBoxLayout;
    layout->addLayout(lines_);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("SaveAllCardsClose"));
    layout->addWidget(close_, 0, Qt::AlignRight);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void SaveAllCardsWindow::Begin(const std::vector<std::string>& readers, const QString& text,
                               const SaveAllCardsTexts& texts) {
    setWindowTitle(texts.title);
    close_->setText(texts.close);
    for (QLabel* label : labels_) {
        // Deleting a label also takes it out of lines_ and of the window, so the new run starts
        // with no old line left.
        delete label;
    }
    labels_.clear();
    readers_.clear();
    for (const std::string& reader : readers) {
        readers_.push_back(QString::fromStdString(reader));
        labels_.push_back(new QLabel(this));
        // A reader's or file's name is no markup.
        labels_.back()->setTextFormat(Qt::PlainText);
        lines_->addWidget(labels_.back());
        // Needs the name and the label pushed already, as SetLine reads both at this index.
        SetLine(labels_.size() - 1, text);
    }
}

void SaveAllCardsWindow::SetLine(std::size_t index, const QString& text) {
    // An index past the last line is ignored, as is any index before the first Begin.
    if (index < labels_.size()) {
        labels_[index]->setText(readers_[index] + QStringLiteral(": ") + text);
    }
}

QStringList SaveAllCardsWindow::Lines() const {
    QStringList lines;
    for (const QLabel* label : labels_) {
        lines << label->text();
    }
    return lines;
}
