// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerRig.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/MonForm.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/TreeNodes.h"
#include "app/program/ReadScreenshot.h"
#include "card/CardFunc.h"
#include "card/CardMonitor.h"
#include "card/PCSCConnector.h"
#include "data/tree/ElementTree.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>

// Runs the viewer's windows over a PC/SC connector for each test and reads back what they show.
// SetUp waits for empty readers and fixes the locale, Start builds the card access and then the
// windows on it, and TearDown takes them down in reverse and restores the environment. The waits
// poll the program's own state rather than sleep for a fixed time. VisibleTexts joins the texts of
// the visible windows with line breaks, so a test can search them all with one contains.
QString VisibleTexts() {
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        texts << window->windowTitle();
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // isVisibleTo also looks at the parents up to the window, so a label inside a hidden
            // panel is left out.
            if (label->isVisibleTo(window)) {
                // An elided label's whole text is its tool tip.
                texts << label->text() << label->toolTip();
            }
        }
        for (const QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
            if (edit->isVisibleTo(window)) {
                texts << edit->toPlainText();
            }
        }
        for (const QTextEdit* edit : window->findChildren<QTextEdit*>()) {
            if (edit->isVisibleTo(window)) {
                texts << edit->toPlainText();
            }
        }
        for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
            if (tree->isVisibleTo(window)) {
                // The iterator also visits children of collapsed nodes, so their texts count as
                // shown.
                for (QTreeWidgetItemIterator item(tree); *item != nullptr; ++item) {
                    texts << (*item)->text(0);
                }
            }
        }
        for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
            if (table->isVisibleTo(window)) {
                for (int row = 0; row < table->rowCount(); ++row) {
                    for (int column = 0; column < table->columnCount(); ++column) {
                        // A cell that was never given an item is null and is skipped.
                        if (const QTableWidgetItem* cell = table->item(row, column)) {
                            texts << cell->text();
                        }
                    }
                }
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

void ViewerRig::SetUp() {
    if (!OnRig()) {
        GTEST_SKIP() << "not running under scripts/rig";
    }
    // A card of the previous test may still show until pcscd polls again.
    if (withReaders) {
        ASSERT_TRUE(BlockUntilCardState(FirstReader, false));
        ASSERT_TRUE(BlockUntilCardState(SecondReader, false));
    }
    // The list outlives a single test. TearDown fails the test if an entry is left in it, so a
    // test that expects an error has to empty it first.
    ReportedErrors().clear();
    SetLocale("de_DE.UTF-8");
}

void ViewerRig::TearDown() {
    // The windows hold on to the card access they were built with, so they go before it. It is
    // uninstalled before it is destroyed, so that the installed pointer does not outlive the
    // object.
    windows.reset();
    InstallCardAccess(nullptr);
    access.reset();
    for (const auto& [name, value] : savedLocale_) {
        // A variable that was set but empty is put back as empty; one that was not set is removed
        // again.
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    savedLocale_.clear();
    // The first entry is read only when the expectation fails, so an empty list is no problem
    // here.
    EXPECT_TRUE(ReportedErrors().empty()) << ReportedErrors().front();
}

void ViewerRig::SetLocale(const char* locale) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Only the first call in a test saves the values. SetUp's call fills the three entries, so
        // a later call by the test finds three and does not overwrite them with the test's own
        // locale.
        if (savedLocale_.size() < 3) {
            savedLocale_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                                ? std::optional<QByteArray>(qgetenv(name))
                                                : std::nullopt);
        }
        qunsetenv(name);
    }
    qputenv("LC_ALL", locale);
}

void ViewerRig::Start(std::vector<std::string> arguments, const QString& readFile) {
    access = std::make_unique<CardAccess>(std::make_unique<TPCSCConnector>());
    // Installed before the windows are built, so that code run during their construction can
    // already find it.
    InstallCardAccess(access.get());
    windows = std::make_unique<ProgramWindows>(*access, std::move(arguments), readFile);
}

TMainForm& ViewerRig::Main() const {
    return windows->MainForm();
}

bool ViewerRig::WaitForReadCard() {
    return WaitUntil([&] { return ReadIsOver(*windows); }, std::chrono::seconds(30));
}

bool ViewerRig::WaitUntilSettled() {
    return WaitUntil(
        [&] {
            // The cast holds because Start gives the access a TPCSCConnector. All four checks must
            // be true in the same poll, since a stage still running may start the next one.
            return WatchCaughtUp(static_cast<const TPCSCConnector&>(access->Connector())) &&
                   !windows->MonForm().Monitor().Events().DebounceRunning() &&
                   !Main().Timer1()->isActive() && !windows->CardInit().isVisible();
        },
        std::chrono::seconds(30));
}

QString ViewerRig::Select(int index) {
    QTreeWidget& tree = *Main().QOR_Elements();
    tree.setCurrentItem(NodeAt(tree, index));
    // No events are handled after the selection, so the panel has to be filled within
    // setCurrentItem. Selecting the node that is already current signals no change, and the panel
    // is read as it stands.
    return Main().Value()->toPlainText();
}

void ViewerRig::Screenshot(QWidget& window, const char* name) {
    const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR");
    if (folder == nullptr) {
        return;
    }
    const QPixmap picture = window.grab();
    EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(name))) << name;
}

void ViewerRig::ScreenPicture(const std::vector<QWidget*>& shown, const QString& name) {
    const char* folder = std::getenv("VENNIK_SCREENSHOT_DIR");
    if (folder == nullptr || shown.empty()) {
        return;
    }
    const QScreen& screen = *shown.front()->screen();
    const qreal scale = screen.devicePixelRatio();
    const QRect area = screen.availableGeometry();
    // The image is sized in device pixels but painted in logical ones: an area of 1000 by 800 at a
    // scale of 1.5 gives 1500 by 1200 pixels, and the painter still works in 1000 by 800.
    QImage picture((QSizeF(area.size()) * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(QColor(58, 110, 165));
    QPainter painter(&picture);
    // Window positions are screen positions; with an area that starts at y 30, a window at y 30
    // lands on the picture's top row.
    painter.translate(-area.topLeft());
    for (QWidget* window : shown) {
        // grab gives the window without its frame, so the frame's rectangle is filled first and
        // stays visible as a border around the contents.
        painter.fillRect(window->frameGeometry(), QColor(40, 40, 40));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    painter.end();
    EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(name)))
        << name.toStdString();
}
