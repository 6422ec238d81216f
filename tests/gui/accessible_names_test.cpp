// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets, asked as it asks (QAccessible): each control
// of the main window, the card monitor's log, the status dialogs, the
// certificate window and the general error report has its role and a name,
// in the interface language, and follows a change of language and of
// content.

#include "ProgramFixture.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateWindow.h"
#include "app/desktop/ErrorReport.h"
#include "app/main-window/MainForm.h"
#include "util/Windows1252.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Asks Qt's accessibility interface for the role, name and description of each control and
// compares them with tables of expected texts. A row of Languages drives one pass: its code is
// loaded into the main window, and its strings are then expected from the other windows as well.
// The first test starts a new program for each language; the second keeps one program and switches
// it, so it also catches names that are set once and not renewed. Those two hold the start-up
// timer before loading a language.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

struct Read {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
};

// An object without an accessible interface reads as NoRole with empty texts, so ExpectRead
// reports it as a failed row instead of following a null pointer.
Read AsAScreenReaderReads(QObject* object) {
    // Qt's accessibility cache owns the interface; it must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        return {};
    }
    return {accessible->role(), accessible->text(QAccessible::Name),
            accessible->text(QAccessible::Description)};
}

// The object is only pointed to, so it has to outlive the ExpectRead call that gets the row.
struct Expected {
    QObject* object;
    QAccessible::Role role;
    QString name;
    // Text the accessible description must contain; empty when any will do.
    QString described;
};

void ExpectRead(const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        const Read read = AsAScreenReaderReads(e.object);
        // Many rows share a role, so the trace gives the object's name and the expected name to
        // tell which one failed.
        SCOPED_TRACE(e.object->objectName().toStdString() + " " + e.name.toStdString());
        EXPECT_EQ(read.role, e.role);
        // Checked apart from the comparison below, which would be content with an empty name if
        // the row expected one.
        EXPECT_FALSE(read.name.isEmpty());
        EXPECT_EQ(read.name, e.name);
        EXPECT_TRUE(read.description.contains(e.described)) << read.description.toStdString();
    }
}

// The texts are UTF-8 and go through Utf8 before they are compared; code is what loadLang and
// LanguageOfCode take.
struct InLanguage {
    std::string code;
    const char* tree;
    const char* value;
    const char* picture;
    const char* taxLabel; // its description
    const char* log;
    const char* pem;
    const char* komErr;
    const char* advice;
    const char* cardInit;
    const char* attention;
    const char* removed;
};

// German, French, English, in this order: the second test picks its rows by index.
const InLanguage Languages[] = {
    {"", "Elemente der Karte", "Wert des Elements", "Kartenbild", "Steuerpflichtigen-ID",
     "Protokoll des Karten-Monitors", "Zertifikat im PEM-Format", "Kommunikationsfehler",
     "Kartenleser anschalten und QOR einstecken", "Karte wird eingelesen", "Achtung",
     "Karte wurde entfernt"},
    {"fr", "Éléments de la carte", "Valeur de l'élément", "Image de la carte", "Identifiant fiscal",
     "Journal du moniteur de carte", "Certificat au format PEM", "Erreur de communication",
     "Connecter le lecteur de carte et insérer QOR", "Lecture données carte", "Attention",
     "Carte retirée"},
    {"uk", "Card elements", "Element value", "Card picture", "tax payer ID", "Card monitor log",
     "Certificate in PEM format", "Communication error", "Connect card reader and insert QOR",
     "Reading card data", "Caution", "Card was removed"},
};
} // namespace

TEST(AccessibleNames, EveryWindowNamesItsControlsInTheInterfaceLanguage) {
    const QString taxPayer = Utf8("DE 123/456/78901 Bäckerei Müller-123");
    for (const InLanguage& l : Languages) {
        SCOPED_TRACE("language " + l.code);
        ProgramRun run({});
        HoldStartUp(run);
        TMainForm& main = run.windows->MainForm();
        main.loadLang(l.code);
        // The caption goes in through Cp1252 and has to come out as the same characters, so the ä
        // and ü would show a wrong conversion.
        main.SetTaxIdCaption(Cp1252("DE 123/456/78901 Bäckerei Müller-123"));
        TKomErr& komErr = run.windows->KomErr();
        TCardInit& cardInit = run.windows->CardInit();
        TCardRemErr& cardRemErr = run.windows->CardRemErr();
        CertificateWindow certificate(&main);
        // This window is made here and not by ProgramWindows, so it is given its language
        // directly.
        certificate.ShowCertificate("", LanguageOfCode(l.code));
        ExpectRead({
            {main.QOR_Elements(), QAccessible::Tree, Utf8(l.tree), {}},
            {main.Value(), QAccessible::EditableText, Utf8(l.value), {}},
            // The whole tax payer, though the label shows it cut.
            {main.TaxIdLabel(), QAccessible::StaticText, taxPayer, Utf8(l.taxLabel)},
            {main.Image1(), QAccessible::Graphic, Utf8(l.picture), {}},
            {main.QORLabel1(), QAccessible::StaticText, QStringLiteral("OSTRELAN"), {}},
            {main.QORLabel2(), QAccessible::StaticText, QStringLiteral("MODULE"), {}},
            {run.windows->MonForm().Mess(), QAccessible::EditableText, Utf8(l.log), {}},
            {&komErr, QAccessible::Dialog, Utf8(l.komErr), Utf8(l.advice)},
            {komErr.Label2(), QAccessible::StaticText, Utf8(l.advice), {}},
            {&cardInit, QAccessible::Dialog, Utf8(l.cardInit), {}},
            {cardInit.ReadBar(), QAccessible::ProgressBar, Utf8(l.cardInit), {}},
            {&cardRemErr, QAccessible::Dialog, Utf8(l.attention), Utf8(l.removed)},
            {certificate.findChild<QPlainTextEdit*>(QStringLiteral("Pem")),
             QAccessible::EditableText,
             Utf8(l.pem),
             {}},
        });
    }
}

// Names follow the language chosen later, and what the labels show.
TEST(AccessibleNames, FollowTheLanguageAndTheContent) {
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    QTextEdit* log = run.windows->MonForm().Mess();
    TKomErr& komErr = run.windows->KomErr();
    // The status dialogs start in German and take the language chosen; the
    // windows take whichever comes.
    for (const InLanguage& l : {Languages[0], Languages[2], Languages[1]}) {
        SCOPED_TRACE("language " + l.code);
        // The rows come as 0, 2, 1, which leaves French loaded after the loop; the French
        // sentences expected of komErr further down depend on that.
        main.loadLang(l.code);
        EXPECT_EQ(AsAScreenReaderReads(main.QOR_Elements()).name, Utf8(l.tree));
        EXPECT_EQ(AsAScreenReaderReads(log).name, Utf8(l.log));
        EXPECT_EQ(AsAScreenReaderReads(&komErr).name, Utf8(l.komErr));
    }
    // A long caption between two short ones: each name must replace the one before it, with
    // nothing left of the longer text.
    for (const char* taxPayer : {"ATU1234-42", "DE 123/456/78901 Bäckerei Müller-123", "-"}) {
        main.SetTaxIdCaption(Cp1252(taxPayer));
        EXPECT_EQ(AsAScreenReaderReads(main.TaxIdLabel()).name, Utf8(taxPayer));
    }
    komErr.SetCardInUse("Virtual PCD 00 01");
    EXPECT_EQ(AsAScreenReaderReads(&komErr).description,
              Utf8("La carte est utilisée par un autre programme: Virtual PCD 00 01"));
    // The second call has to take the message back: the description returns to the advice of the
    // French row.
    komErr.SetCardInUse("");
    EXPECT_EQ(AsAScreenReaderReads(&komErr).description,
              Utf8("Connecter le lecteur de carte et insérer QOR"));
}

// The message of the general error report is the alert's description.
TEST(AccessibleNames, TheErrorReportIsAnAlert) {
    const std::string message = "Datei kann nicht erstellt werden";
    const std::unique_ptr<QMessageBox> box = ErrorBox(message);
    // The box is not executed here, so no modal loop starts that something would have to end.
    ExpectRead({{box.get(), QAccessible::AlertMessage, QStringLiteral("Vennik"),
                 QString::fromStdString(message)}});
    EXPECT_EQ(box->text(), QString::fromStdString(message));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}
