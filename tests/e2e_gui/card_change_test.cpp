// SPDX-License-Identifier: GPL-3.0-or-later
// Every window that shows card data follows the card session: opened on
// the demo card, it shows nothing of that card once the card is pulled, nor
// once another card has been put in its place and read.

#include "ViewerRig.h"

#include "app/card-status/CardRemErr.h"
#include "app/certificate/CertificateMenu.h"
#include "app/certificate/CertificateWindow.h"
#include "app/main-window/MainForm.h"
#include "app/overview/MonthOverviewWindow.h"

#include <QAction>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// The demo card as the windows show it: its tax payer, its certificate's
// subject, its first month and the overview's turnover total. The card put
// in its place (large-cert.json) has none of them.
const char* const DemoTexts[] = {"Bäckerei Müller", "QOR Demo Card 0000123", "10/2024",
                                 "76.264,30"};

enum class Change { Pulled, OtherCardRead };

struct WindowCase {
    const char* name;
    // Opens the window on the card read; the window, or null.
    std::function<QWidget*(ProgramWindows& windows)> open;
    // A demo text the window shows while it is the card's.
    const char* shows;
};

const WindowCase WindowCases[] = {
    {"MainWindow", [](ProgramWindows& windows) { return &windows.MainForm(); }, "Bäckerei Müller"},
    {"CertificateWindow",
     [](ProgramWindows& windows) -> QWidget* {
         windows.MainForm().Anzeigen1()->trigger();
         return windows.Certificate().Window();
     },
     "QOR Demo Card 0000123"},
    {"MonthOverview",
     [](ProgramWindows& windows) -> QWidget* {
         windows.MainForm().Monatsuebersicht1()->trigger();
         return windows.MainForm().MonthOverview();
     },
     "76.264,30"},
};

struct ChangeCase {
    const WindowCase* window;
    Change change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.window->name << (c.change == Change::Pulled ? ", card pulled" : ", other card read");
}

class CardChange : public ViewerRig, public testing::WithParamInterface<ChangeCase> {};

TEST_P(CardChange, WindowShowsNothingOfTheCardThatWent) {
    const WindowCase& window = *GetParam().window;
    auto card = std::make_unique<SimCard>("demo.json", SimCard::SecondReaderPort);
    ASSERT_TRUE(BlockUntilCardState(SecondReader, true)) << card->Output().toStdString();
    Start({});
    ASSERT_TRUE(WaitForReadCard()) << card->Output().toStdString();
    QWidget* shown = window.open(*windows);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    ASSERT_TRUE(VisibleTexts().contains(QString::fromUtf8(window.shows)));

    if (GetParam().change == Change::Pulled) {
        card->Remove();
        ASSERT_TRUE(WaitUntil([&] { return windows->CardRemErr().isVisible(); }));
    } else {
        card.reset();
        card = std::make_unique<SimCard>("large-cert.json", SimCard::SecondReaderPort);
        ASSERT_TRUE(WaitUntil([&] { return VisibleTexts().contains("Kiosk am Dom"); },
                              std::chrono::seconds(30)))
            << card->Output().toStdString();
    }
    ASSERT_TRUE(WaitUntilSettled());

    const QString texts = VisibleTexts();
    for (const char* text : DemoTexts) {
        EXPECT_FALSE(texts.contains(QString::fromUtf8(text))) << text;
    }
    // An overview left open follows the read of the new card.
    const auto* overview = qobject_cast<MonthOverviewWindow*>(shown);
    if (GetParam().change == Change::OtherCardRead && overview != nullptr) {
        ASSERT_TRUE(overview->isVisible());
        const QTableWidget& table = *overview->Table();
        ASSERT_GT(table.rowCount(), 0);
        EXPECT_EQ(table.item(0, 0)->text(), "02/2025");
    }
}

std::vector<ChangeCase> ChangeCases() {
    std::vector<ChangeCase> cases;
    for (const WindowCase& window : WindowCases) {
        for (const Change change : {Change::Pulled, Change::OtherCardRead}) {
            cases.push_back({&window, change});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, CardChange, testing::ValuesIn(ChangeCases()),
                         [](const auto& info) {
                             return std::string(info.param.window->name) +
                                    (info.param.change == Change::Pulled ? "CardPulled"
                                                                         : "OtherCardRead");
                         });

} // namespace
