// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Datei → Alle Karten speichern…": the window of the readers being saved,
// a line per reader ("Virtual PCD 00 01: wird gelesen…"), each line
// replaced by its card's result as it comes, and a close button.

#include "util/Language.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The window's words in the interface language.
struct SaveAllCardsTexts {
    QString title;      // of the window and of the folder dialog
    QString reading;    // a card being read
    QString saved;      // "%1": the file
    QString exists;     // "%1": the file there already
    QString notWritten; // "%1": the file, "%2": the system's reason
    QString notSaved;   // the shown card, whose save told why
    QString noCard;
    QString noQorCard;
    QString inUse;
    QString noAnswer;
    QString statusUnreadable;
    QString notRead; // "%1": a conversion error's message
    QString close;
};

SaveAllCardsTexts SaveAllCardsTextsIn(Language language);

class SaveAllCardsWindow : public QDialog {
public:
    explicit SaveAllCardsWindow(QWidget* parent);

    // A line per reader (PC/SC's names), each with text.
    void Begin(const std::vector<std::string>& readers, const QString& text,
               const SaveAllCardsTexts& texts);
    void SetLine(std::size_t index, const QString& text);
    // The lines as shown.
    QStringList Lines() const;

private:
    QVBoxLayout* lines_;
    QPushButton* close_;
    std::vector<QLabel*> labels_;
    std::vector<QString> readers_;
};
