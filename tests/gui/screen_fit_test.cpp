// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview and the dialogs of Qt's own the program opens, on the
// screen they open on: each frame inside the screen's available geometry,
// and what the user needs of it there (the buttons of a file dialog, the
// print action of the preview, the overview's amounts line and rows). CTest
// runs these with the placement tests on a 1366 x 768 laptop at 100, 150
// and 200 %.

#include "MonthCard.h"

#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateDialogs.h"
#include "app/desktop/ScreenPlacement.h"
#include "app/overview/MonthOverviewWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Described(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

QRect Area(const QWidget& widget) {
    return widget.screen()->availableGeometry();
}

// Where widget shows on the screen, cut by every widget it lies in: empty
// where none of it can be seen.
QRect ShownOnScreen(const QWidget& widget) {
    if (!widget.isVisible()) {
        return {};
    }
    QRect shown(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    for (const QWidget* inner = &widget; !inner->isWindow(); inner = inner->parentWidget()) {
        const QWidget* outer = inner->parentWidget();
        shown &= QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
    }
    return shown;
}

void ExpectWhollyShown(const QWidget& widget, const char* what) {
    const QRect shown = ShownOnScreen(widget);
    const QRect whole(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    EXPECT_EQ(shown, whole) << what << " at " << Described(whole) << ", shown " << Described(shown);
    EXPECT_TRUE(Area(widget).contains(shown))
        << what << " at " << Described(shown) << " on " << Described(Area(widget));
}

void ExpectFrameOnScreen(const QWidget& window) {
    EXPECT_TRUE(Area(window).contains(window.frameGeometry()))
        << window.metaObject()->className() << " at " << Described(window.frameGeometry()) << " on "
        << Described(Area(window));
}

// Runs check on the modal dialog of type Dialog once it shows, then closes it.
template <typename Dialog> void WhenShown(const std::function<void(Dialog&)>& check, bool& shown) {
    QTimer::singleShot(0, [check, &shown] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " shown";
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        shown = true;
        // The tool bar and the layouts are laid out as the first events run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        check(*dialog);
        dialog->reject();
    });
}

// A file dialog of Qt's own: its frame on the screen, with its file name,
// its file types and its two buttons.
void ExpectFileDialogFits(QFileDialog& dialog) {
    ExpectFrameOnScreen(dialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QPushButton* save = buttons->button(QDialogButtonBox::Save);
    const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
    ExpectWhollyShown(*save, "Speichern");
    ExpectWhollyShown(*cancel, "Abbrechen");
    for (const char* name : {"fileNameEdit", "fileTypeCombo"}) {
        if (const auto* field = dialog.findChild<QWidget*>(QLatin1String(name))) {
            ExpectWhollyShown(*field, name);
        }
    }
}

struct OpenOverview {
    MonthCardRun card{"de", 6, [](const std::string&) { return FullReport; }};
    MonthOverviewWindow& window;

    OpenOverview() : window(Open(card)) {}

    static MonthOverviewWindow& Open(MonthCardRun& card) {
        card.main.View().Data().CurrencyCode = "978";
        card.main.View().Data().SerialNumber = "0A1B2C3D4E5F";
        card.main.show();
        card.main.Monatsuebersicht1()->trigger();
        return *card.main.MonthOverview();
    }
};

// The overview fits the screen with its amounts line and at least three of
// its rows shown, and opens centred over the main window where it fits so.
TEST(ScreenPlacement, MonthOverviewFitsCentredOverTheMainWindow) {
    OpenOverview overview;
    MonthOverviewWindow& window = overview.window;
    ASSERT_TRUE(window.isVisible());
    ASSERT_GE(window.Table()->rowCount(), 3);
    ExpectFrameOnScreen(window);
    ASSERT_TRUE(window.Notes()->text().startsWith(QString::fromUtf8("Beträge:")))
        << window.Notes()->text().toStdString();
    ExpectWhollyShown(*window.Notes(), "Beträge:");
    const QTableWidget& table = *window.Table();
    const int rowsBottom = table.rowViewportPosition(2) + table.rowHeight(2);
    EXPECT_LE(rowsBottom, table.viewport()->height())
        << "three rows in a table of " << table.viewport()->height();
    ExpectWhollyShown(*table.viewport(), "the table");
    ExpectWhollyShown(*window.Chart(), "the chart");
    for (const QWidget* button :
         {window.ExportButton(), window.PrintButton(), window.SavePdfButton()}) {
        ExpectWhollyShown(*button, button->objectName().toUtf8().constData());
    }

    const QRect main = overview.card.main.frameGeometry();
    QRect centred(QPoint(0, 0), window.frameGeometry().size());
    centred.moveCenter(main.center());
    if (Area(window).contains(centred)) {
        EXPECT_LE((window.frameGeometry().center() - main.center()).manhattanLength(), 2)
            << Described(window.frameGeometry()) << " over " << Described(main);
    }
}

TEST(ScreenPlacement, OverviewsFileDialogsFitWithTheirButtons) {
    OpenOverview overview;
    QPushButton* buttons[] = {overview.window.ExportButton(), overview.window.SavePdfButton()};
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        bool shown = false;
        WhenShown<QFileDialog>(ExpectFileDialogFits, shown);
        button->click();
        EXPECT_TRUE(shown);
    }
}

TEST(ScreenPlacement, PrintPreviewFitsWithItsPrintActionShown) {
    OpenOverview overview;
    bool shown = false;
    WhenShown<QPrintPreviewDialog>(
        [](QPrintPreviewDialog& preview) {
            ExpectFrameOnScreen(preview);
            const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            const QWidget* printButton = nullptr;
            for (const QToolBar* toolBar : preview.findChildren<QToolBar*>()) {
                for (QAction* action : toolBar->actions()) {
                    if (action->text() == printText) {
                        printButton = toolBar->widgetForAction(action);
                    }
                }
            }
            ASSERT_NE(printButton, nullptr) << "no print action in the tool bar";
            ExpectWhollyShown(*printButton, "the print action");
        },
        shown);
    overview.window.PrintButton()->click();
    EXPECT_TRUE(shown);
}

TEST(ScreenPlacement, MonitorsAndCertificatesSaveDialogsFitWithTheirButtons) {
    ProgramRun run({"-M"});
    HoldStartUp(run);
    TMonForm& monitor = run.windows->MonForm();
    ASSERT_TRUE(monitor.isVisible());
    bool shown = false;
    WhenShown<QFileDialog>(ExpectFileDialogFits, shown);
    monitor.SaveLog()->trigger();
    EXPECT_TRUE(shown);

    FileCertSaveDialog certificate(&run.windows->MainForm());
    certificate.SetFilter("Zertifikat (*.crt)|*.crt|Alle Dateien (*.*)|*.*");
    shown = false;
    WhenShown<QFileDialog>(ExpectFileDialogFits, shown);
    EXPECT_FALSE(certificate.Execute(QStringLiteral("0A1B2C3D4E5F.crt")).has_value());
    EXPECT_TRUE(shown);
}

} // namespace
