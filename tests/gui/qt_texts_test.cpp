// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts follow the interface language: the save dialog's overwrite
// question and its buttons, and the text panel's context menu.

#include "ConnectorDouble.h"
#include "SaveDialogAnswer.h"
#include "app/certificate/CertificateDialogs.h"
#include "app/desktop/QtTranslation.h"
#include "app/main-window/MainForm.h"
#include "card/CardAccess.h"
#include "util/Language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct QuestionSeen {
    QString text;
    QStringList buttons;
};

// Runs the save dialog, types the name of a file that exists and confirms;
// the overwrite question that follows is read and answered with Yes.
QuestionSeen AskToOverwrite(FileCertSaveDialog& dialog, const QString& folder,
                            const QString& name) {
    QuestionSeen seen;
    // The question runs its own loop inside the confirmation: this comes in there.
    TypeIntoSaveDialog(folder, name, [&seen] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question == nullptr) {
            ADD_FAILURE() << "no overwrite question";
            return;
        }
        seen.text = question->text();
        for (QAbstractButton* button : question->buttons()) {
            seen.buttons << button->text();
        }
        question->button(QMessageBox::Yes)->click();
    });
    const std::optional<QString> chosen = dialog.Execute(name);
    EXPECT_TRUE(chosen.has_value()) << "the overwrite was confirmed";
    return seen;
}

QStringList MenuTexts(QPlainTextEdit& panel) {
    const std::unique_ptr<QMenu> menu(panel.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

TEST(QtOwnTexts, FollowTheInterfaceLanguage) {
    QTemporaryDir folder;
    QFile existing(folder.filePath("card.crt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const struct {
        std::string code;
        const char* question;
        QStringList buttons;
        const char* copy;
        const char* selectAll;
    } cases[] = {
        {"fr", "existe déjà", {"&Oui", "&Non"}, "Cop&ier", "Tout sélectionner"},
        {"", "existiert bereits", {"&Ja", "&Nein"}, "&Kopieren", "Alles auswählen"},
        {"uk", "already exists", {"&Yes", "&No"}, "&Copy", "Select All"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CardAccess access{std::make_unique<ConnectorDouble>()};
        TMainForm main(access, {});
        // The start-up step would choose the language again from the locale.
        main.Timer1()->stop();
        main.loadLang(c.code);

        FileCertSaveDialog dialog(&main);
        dialog.Dialog().setOption(QFileDialog::DontUseNativeDialog);
        const QuestionSeen seen = AskToOverwrite(dialog, folder.path(), "card.crt");
        EXPECT_TRUE(seen.text.contains(QString::fromUtf8(c.question))) << seen.text.toStdString();
        for (const QString& button : c.buttons) {
            EXPECT_TRUE(seen.buttons.contains(button))
                << button.toStdString() << " not in " << seen.buttons.join(' ').toStdString();
        }

        const QStringList menu = MenuTexts(*main.Value());
        EXPECT_TRUE(menu.contains(QString::fromUtf8(c.copy))) << menu.join('|').toStdString();
        EXPECT_TRUE(menu.contains(QString::fromUtf8(c.selectAll))) << menu.join('|').toStdString();
    }
    LoadQtTranslation(Language::English);
}

} // namespace
