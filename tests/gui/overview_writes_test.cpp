// SPDX-License-Identifier: GPL-3.0-or-later
// What the month overview writes when the write fails or the card goes:
// "Exportieren…" and "Als PDF speichern…" over an old file on a full disk
// keep it and name the reason; a card pulled while the file dialog or the
// print preview is open writes and prints nothing and says why.

#include "FullDisk.h"
#include "MonthCard.h"
#include "SaveDialogAnswer.h"

#include "app/overview/MonthOverviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Answers the message boxes the window shows while it lives: Yes to the
// question whether to replace a file, and any other message is noted and
// closed.
class MessageAnswers {
public:
    MessageAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
                return;
            }
            shown << box->text();
            box->accept();
        });
        timer_.start(10);
    }
    QStringList shown;

private:
    QTimer timer_;
};

struct Overview {
    MonthCardRun card{"de", 3, [](const std::string&) { return FullReport; }};
    MonthOverviewWindow& window;

    Overview() : window(Open(card)) {}

    static MonthOverviewWindow& Open(MonthCardRun& card) {
        card.main.View().Data().CurrencyCode = "978";
        card.main.View().Data().SerialNumber = "0A1B2C3D4E5F";
        card.main.Monatsuebersicht1()->trigger();
        return *card.main.MonthOverview();
    }

    // What a removal does to the program: the card is no longer there and
    // the main window hears of it.
    void PullCard() {
        card.run.connector->cards[0].present = false;
        card.main.CardRemoved();
    }
};

const QString CardGoneText =
    QString::fromUtf8("Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer.");

// Over an old file on a full disk: the file stays byte for byte, and the
// message names the file and the system's reason.
TEST(OverviewWrites, FullDiskKeepsTheOldFileAndSaysWhy) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const std::string old = std::string(5567, 'o');
    ASSERT_TRUE(disk.Put(QStringLiteral("months.csv"), old));
    ASSERT_TRUE(disk.Put(QStringLiteral("record.pdf"), old));
    ASSERT_TRUE(disk.Fill());
    Overview overview;
    const struct {
        const char* name;
        QPushButton* button;
        QString file;
    } cases[] = {
        {"Exportieren", overview.window.ExportButton(), QStringLiteral("months.csv")},
        {"Als PDF speichern", overview.window.SavePdfButton(), QStringLiteral("record.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.button->isEnabled());
        const MessageAnswers answers;
        TypeIntoSaveDialog(disk.FilePath(QString()), c.file);
        c.button->click();
        const QString path = disk.FilePath(c.file);
        EXPECT_TRUE(FileBytes(path) == old);
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_TRUE(answers.shown[0].contains(path)) << answers.shown[0].toStdString();
        EXPECT_TRUE(answers.shown[0].contains(qt_error_string(ENOSPC)))
            << answers.shown[0].toStdString();
    }
}

// The card pulled while the file dialog is open, before it is answered: no
// file is written, and the message says the card went.
TEST(OverviewWrites, CardPulledWhileTheFileDialogIsOpenWritesNothing) {
    const struct {
        const char* name;
        QPushButton* (MonthOverviewWindow::*button)() const;
        QString file;
    } cases[] = {
        {"Exportieren", &MonthOverviewWindow::ExportButton, QStringLiteral("months.csv")},
        {"Als PDF speichern", &MonthOverviewWindow::SavePdfButton, QStringLiteral("record.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Overview overview;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const MessageAnswers answers;
        QTimer::singleShot(0, [&overview] { overview.PullCard(); });
        TypeIntoSaveDialog(folder.path(), c.file);
        (overview.window.*c.button)()->click();
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
        EXPECT_EQ(answers.shown, QStringList{CardGoneText});
    }
}

// The card pulled while the print preview is open: the preview closes, and
// the message says the card went.
TEST(OverviewWrites, CardPulledWhileThePrintPreviewIsOpenClosesIt) {
    Overview overview;
    const MessageAnswers answers;
    bool previewShown = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            ADD_FAILURE() << "no print preview";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        previewShown = true;
        overview.PullCard();
        if (preview->isVisible()) {
            ADD_FAILURE() << "the preview of the card that went stays open";
            preview->reject();
        }
    });
    overview.window.PrintButton()->click();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(answers.shown, QStringList{CardGoneText});
}

// The card pulled while the preview's print dialog is open: both close,
// nothing is printed, and the message says the card went.
TEST(OverviewWrites, CardPulledWhileThePrintDialogIsOpenClosesItUnprinted) {
    Overview overview;
    const MessageAnswers answers;
    bool printDialogShown = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        QAction* print = nullptr;
        for (QAction* action :
             preview != nullptr ? preview->findChildren<QAction*>() : QList<QAction*>()) {
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                print = action;
            }
        }
        if (print == nullptr) {
            ADD_FAILURE() << "no print preview with its print action";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        QTimer::singleShot(0, [&, preview] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no print dialog";
                preview->reject();
                return;
            }
            printDialogShown = true;
            overview.PullCard();
            if (dialog->isVisible() || preview->isVisible()) {
                ADD_FAILURE() << "the dialogs of the card that went stay open";
                dialog->reject();
                preview->reject();
            }
        });
        print->trigger();
    });
    overview.window.PrintButton()->click();
    EXPECT_TRUE(printDialogShown);
    EXPECT_EQ(answers.shown, QStringList{CardGoneText});
}

// A CSV whose sidecar cannot be written: the message names the sidecar,
// not the CSV, and the system's reason.
TEST(OverviewWrites, ASidecarNotWrittenIsNamed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("months.read.json")));
    Overview overview;
    const MessageAnswers answers;
    TypeIntoSaveDialog(folder.path(), QStringLiteral("months.csv"));
    overview.window.ExportButton()->click();
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_TRUE(answers.shown[0].contains(folder.filePath(QStringLiteral("months.read.json"))))
        << answers.shown[0].toStdString();
    EXPECT_TRUE(answers.shown[0].contains(qt_error_string(EISDIR)))
        << answers.shown[0].toStdString();
}
} // namespace
