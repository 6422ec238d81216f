// SPDX-License-Identifier: GPL-3.0-or-later
// The month overview window: opened from the menu "Ansicht", it fetches
// every booked month's report with progress and Cancel, shows a row per
// month with amounts in money and the totals worked by hand, limits rows and
// totals to a period, shows a refused month without counting it, ends with
// nothing shown when the card is pulled, and exports what the dump writes.

#include "MonthCard.h"
#include "SaveDialogAnswer.h"

#include "app/card-status/CardRemErr.h"
#include "app/look/ContainerColours.h"
#include "app/overview/MonthOverviewWindow.h"
#include "card/CardMessages.h"
#include "data/export/CsvExport.h"
#include "data/export/MonthReportsCsv.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

#include <gtest/gtest.h>

namespace {
// ICU's spaces: no-break before the euro sign, narrow no-break as the French
// thousands separator.
const QString Nbsp = QStringLiteral("\u00A0");
const QString Nnbsp = QStringLiteral("\u202F");

// A card with months booked from 10/2024, each answering FullReport but the
// refused ones, and an action run as each month's report is asked.
struct OverviewRun {
    MonthCardRun card;
    std::vector<std::string> asked; // YYYYMM of each report command, in order
    std::vector<std::string> refused;
    std::vector<std::string> cutShort; // answered 90 00 with a report cut short
    // Receives the number of months asked so far, the current one included, and runs before that
    // month's answer is returned. Left empty, nothing is run.
    std::function<void(std::size_t asked)> whileAsked;

    OverviewRun(const std::string& languageCode, int months)
        : OverviewRun(languageCode, MonthCardRun::Distances(months)) {}

    OverviewRun(const std::string& languageCode, const std::vector<int>& distances)
        : card(languageCode, distances, [](const std::string&) { return FullReport; }) {
        CardData& data = card.main.View().Data();
        data.CurrencyCode = "978";
        data.SerialNumber = "0A1B2C3D4E5F";
        data.TaxPayerId = "ATU12345678";
        card.run.connector->cards[0].answer = [this](const Bytes& command) {
            std::string answer = "90 00";
            if (command.size() > 19 && command[0] == 0x80 && command[1] == 0x42) {
                const std::string month =
                    BytesToHexText(std::string(command.begin() + 17, command.begin() + 20));
                asked.push_back(month.substr(0, 2) + month.substr(3, 2) + month.substr(6, 2));
                const bool refuse =
                    std::find(refused.begin(), refused.end(), asked.back()) != refused.end();
                const bool cut =
                    std::find(cutShort.begin(), cutShort.end(), asked.back()) != cutShort.end();
                answer = refuse ? "6A 88" : cut ? "C1 01 03 C2 05 31 90 00" : FullReport + " 90 00";
                if (whileAsked) {
                    whileAsked(asked.size());
                }
            }
            const std::string bytes = HexTextToBytes(answer);
            return Bytes(bytes.begin(), bytes.end());
        };
    }

    // The fetch is over when trigger() returns, so callers can read rows and reports at once. The
    // reference is to the main window's one overview, the same on every call.
    MonthOverviewWindow& Open() {
        card.main.Monatsuebersicht1()->trigger();
        return *card.main.MonthOverview();
    }
};

// A cell without an item reads as empty, and so does one outside the table. The tests therefore
// check the row count before they rely on an empty cell.
QString Text(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Needs a column that has a header item; unlike Text it does not check for null.
QString Head(const QTableWidget& table, int column) {
    return table.horizontalHeaderItem(column)->text();
}

QStringList Row(const QTableWidget& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
        cells << Text(table, row, column);
    }
    return cells;
}

TEST(MonthOverview, MenuItemWithItsShortcut) {
    OverviewRun run("de", 1);
    QAction* item = run.card.main.Monatsuebersicht1();
    EXPECT_TRUE(run.card.main.Ansicht1()->actions().contains(item));
    EXPECT_EQ(item->text(), QString::fromUtf8("&Monatsübersicht"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
}

// The window with its chart is built when first opened, not with the main
// window, and the one opened is the one kept: a second opening fetches anew
// in the same window.
TEST(MonthOverview, BuiltWhenFirstOpenedAndKept) {
    OverviewRun run("de", 2);
    // Has to come before the first call of MonthOverview(), which hands out a window even when the
    // menu item has not been triggered yet.
    EXPECT_EQ(run.card.main.findChild<MonthOverviewWindow*>(), nullptr);
    MonthOverviewWindow& window = run.Open();
    // Searches all children of the main window, so a second overview built by mistake would show
    // up here.
    EXPECT_EQ(run.card.main.findChildren<MonthOverviewWindow*>(), QList{&window});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Reports().size(), 2u);
    window.close();
    EXPECT_EQ(&run.Open(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Reports().size(), 2u);
    // Two openings of two months each. Reports() still holds two, so the second fetch replaced the
    // first one's reports and did not add to them.
    EXPECT_EQ(run.asked.size(), 4u);
}

// Three months of the same report: every total is three times the month's
// figure, worked out by hand from FullReport.
TEST(MonthOverview, EveryMonthInMoneyWithTotalsInTheInterfaceLanguage) {
    struct Case {
        std::string language;
        QString title;
        QStringList heads; // the first four
        // A full month's row. Only its first cell depends on the month, because every month
        // answers with the same report.
        QStringList january;
        // Three times the month's figures: 3 x 22,980.00 = 68,940.00 and 3 x 17 = 51. The VAT
        // rates and the remarks have no sum, so their cells stay empty.
        QStringList totals;
        QString reading;
    };
    const Case cases[] = {
        {"de",
         QString::fromUtf8("Monatsübersicht"),
         {"Monat", "Umsatz 1", "Negativumsatz 1", "USt-Satz 1"},
         {"01/2025", "22.980,00" + Nbsp + "€", "-45,90" + Nbsp + "€", "19,00" + Nbsp + "%",
          "6.115,10" + Nbsp + "€", "7,00" + Nbsp + "%", "310,00" + Nbsp + "€", "5",
          "1.423,00" + Nbsp + "€", "17", "5,00" + Nbsp + "€", "1",
          QString::fromUtf8("Überlauf 1, Satzänderung 2, Überlauf Training")},
         {"Summe", "68.940,00" + Nbsp + "€", "-137,70" + Nbsp + "€", "", "18.345,30" + Nbsp + "€",
          "", "930,00" + Nbsp + "€", "15", "4.269,00" + Nbsp + "€", "51", "15,00" + Nbsp + "€", "3",
          ""},
         QString::fromUtf8("Beträge: Karteneinheiten als 1/100 EUR, aus Währungscode 978")},
        {"fr",
         QString::fromUtf8("Aperçu mensuel"),
         {"Mois", "CA 1", QString::fromUtf8("CA négatif 1"), "Taux de TVA 1"},
         {"01/2025", "22" + Nnbsp + "980,00" + Nbsp + "€", "-45,90" + Nbsp + "€",
          "19,00" + Nbsp + "%", "6" + Nnbsp + "115,10" + Nbsp + "€", "7,00" + Nbsp + "%",
          "310,00" + Nbsp + "€", "5", "1" + Nnbsp + "423,00" + Nbsp + "€", "17",
          "5,00" + Nbsp + "€", "1",
          QString::fromUtf8("Dépassement 1, Changement de taux 2, Dépassement Entraînement")},
         {"Total", "68" + Nnbsp + "940,00" + Nbsp + "€", "-137,70" + Nbsp + "€", "",
          "18" + Nnbsp + "345,30" + Nbsp + "€", "", "930,00" + Nbsp + "€", "15",
          "4" + Nnbsp + "269,00" + Nbsp + "€", "51", "15,00" + Nbsp + "€", "3", ""},
         QString::fromUtf8(
             "Montants : unités de la carte en 1/100 EUR, selon le code de devise 978")},
        {"uk",
         "Monthly overview",
         {"Month", "Turnover 1", "Negative turnover 1", "VAT rate 1"},
         {"01/2025", QString::fromUtf8("€22,980.00"), QString::fromUtf8("-€45.90"), "19.00%",
          QString::fromUtf8("€6,115.10"), "7.00%", QString::fromUtf8("€310.00"), "5",
          QString::fromUtf8("€1,423.00"), "17", QString::fromUtf8("€5.00"), "1",
          "Overflow 1, VAT rate change 2, Overflow Training"},
         {"Total", QString::fromUtf8("€68,940.00"), QString::fromUtf8("-€137.70"), "",
          QString::fromUtf8("€18,345.30"), "", QString::fromUtf8("€930.00"), "15",
          QString::fromUtf8("€4,269.00"), "51", QString::fromUtf8("€15.00"), "3", ""},
         "Amounts: card units as 1/100 EUR, from currency code 978"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        OverviewRun run(c.language, 3);
        MonthOverviewWindow& window = run.Open();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), c.title);
        EXPECT_EQ(run.asked, (std::vector<std::string>{"202410", "202411", "202412"}));
        const QTableWidget& table = *window.Table();
        // Three months and the row of totals.
        ASSERT_EQ(table.rowCount(), 4);
        ASSERT_EQ(table.columnCount(), 13);
        EXPECT_EQ((QStringList{Head(table, 0), Head(table, 1), Head(table, 2), Head(table, 3)}),
                  c.heads);
        EXPECT_EQ(Text(table, 0, 0), "10/2024");
        // This run covers 10/2024 to 12/2024, so the month cell of the expected row is replaced
        // before it is compared with the third month's row.
        QStringList january = c.january;
        january[0] = "12/2024";
        EXPECT_EQ(Row(table, 2), january);
        EXPECT_EQ(Row(table, 3), c.totals);
        EXPECT_EQ(window.Notes()->text(), c.reading);
        // Progress and Cancel belong to the fetch and go when it ends, while the export becomes
        // available and the main window's tree can be used again.
        EXPECT_FALSE(window.Progress()->isVisible());
        EXPECT_FALSE(window.CancelButton()->isVisible());
        EXPECT_TRUE(window.ExportButton()->isEnabled());
        EXPECT_TRUE(run.card.main.QOR_Elements()->isEnabled());
    }
}

TEST(MonthOverview, PeriodLimitsRowsAndTotals) {
    OverviewRun run("de", 4);
    MonthOverviewWindow& window = run.Open();
    const QTableWidget& table = *window.Table();
    ASSERT_EQ(window.FromBox()->count(), 4);
    EXPECT_EQ(window.FromBox()->currentText(), "10/2024");
    EXPECT_EQ(window.ToBox()->currentText(), "01/2025");
    EXPECT_EQ(Text(table, 4, 1), "91.920,00" + Nbsp + "€");

    window.FromBox()->setCurrentIndex(1);
    window.ToBox()->setCurrentIndex(2);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(Text(table, 0, 0), "11/2024");
    EXPECT_EQ(Text(table, 1, 0), "12/2024");
    EXPECT_EQ(Text(table, 2, 1), "45.960,00" + Nbsp + "€");
    EXPECT_EQ(Text(table, 2, 9), "34");
    EXPECT_EQ(run.asked.size(), 4u) << "a period is no new fetch";

    // A first month after the last is no period: refused as vennik-dump
    // refuses it, with nothing to export, print or save, until it is mended.
    window.FromBox()->setCurrentIndex(3);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(window.FetchLabel()->text(),
              QString::fromUtf8("„Von“ nennt einen Monat nach „Bis“."));
    EXPECT_FALSE(window.ExportButton()->isEnabled());
    EXPECT_FALSE(window.PrintButton()->isEnabled());
    EXPECT_FALSE(window.SavePdfButton()->isEnabled());
    EXPECT_TRUE(window.FromBox()->isEnabled());
    EXPECT_EQ(window.FromBox()->count(), 4);
    window.ToBox()->setCurrentIndex(3);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(Text(table, 0, 0), "01/2025");
    EXPECT_EQ(window.FetchLabel()->text(), QString());
    EXPECT_TRUE(window.PrintButton()->isEnabled());
}

// The card's month list out of date order and with months listed twice:
// "Von" and "Bis" hold each month once in date order, from the earliest to
// the latest; each month is asked once, a row each, counted once, and a
// note names each month listed twice.
TEST(MonthOverview, MonthsInDateOrderEachOnce) {
    struct Case {
        const char* name;
        std::vector<int> distances;
        std::vector<std::string> asked;
        QStringList notes; // after the amounts' line
    };
    const Case cases[] = {
        {"shuffled", {3, 0, 2, 1}, {"202410", "202411", "202412", "202501"}, {}},
        {"reversed", {3, 2, 1, 0}, {"202410", "202411", "202412", "202501"}, {}},
        {"listed twice",
         {0, 1, 1, 3, 0, 1},
         {"202410", "202411", "202501"},
         {QString::fromUtf8("10/2024: die Karte führt den Monat 2-mal auf; er ist einmal gefragt "
                            "und gezählt"),
          QString::fromUtf8("11/2024: die Karte führt den Monat 3-mal auf; er ist einmal gefragt "
                            "und gezählt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverviewRun run("de", c.distances);
        MonthOverviewWindow& window = run.Open();
        EXPECT_EQ(run.asked, c.asked);
        QStringList months;
        for (const std::string& month : c.asked) {
            months << QString::fromStdString(month.substr(4, 2) + "/" + month.substr(0, 4));
        }
        QStringList from;
        QStringList to;
        for (int i = 0; i < window.FromBox()->count(); ++i) {
            from << window.FromBox()->itemText(i);
            to << window.ToBox()->itemText(i);
        }
        EXPECT_EQ(from, months);
        EXPECT_EQ(to, months);
        EXPECT_EQ(window.FromBox()->currentText(), months.front());
        EXPECT_EQ(window.ToBox()->currentText(), months.back());
        const QTableWidget& table = *window.Table();
        ASSERT_EQ(table.rowCount(), months.size() + 1);
        for (int row = 0; row < months.size(); ++row) {
            EXPECT_EQ(Text(table, row, 0), months[row]);
        }
        // Each month once: FullReport's 22.980,00 € a month.
        EXPECT_EQ(Text(table, static_cast<int>(months.size()), 1),
                  QString::fromUtf8(c.asked.size() == 4 ? "91.920,00" : "68.940,00") + Nbsp +
                      QString::fromUtf8("€"));
        QStringList notes = window.Notes()->text().split('\n');
        notes.removeFirst();
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(window.Record().period,
                  QStringLiteral("Zeitraum: %1 bis %2").arg(months.front(), months.back()));
        EXPECT_EQ(window.Record().rows.size(), months.size());
    }
}

TEST(MonthOverview, RefusedMonthShowsItsStatusWordAndCountsInNoTotal) {
    OverviewRun run("de", 3);
    run.refused = {"202411"};
    MonthOverviewWindow& window = run.Open();
    const QTableWidget& table = *window.Table();
    // The refused month keeps its row between the others, so there are still three months and the
    // totals.
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(Text(table, 1, 0), "11/2024");
    EXPECT_EQ(Text(table, 1, 1), "abgelehnt 6A 88");
    // The status text stretches over columns 1 to 11 of the 13, leaving out the month in front and
    // the remarks at the end.
    EXPECT_EQ(table.columnSpan(1, 1), 11);
    // Two months count, not three: 2 x 22.980,00 here, and 2 x 5 = 10 in column 7 below.
    EXPECT_EQ(Text(table, 3, 1), "45.960,00" + Nbsp + "€");
    EXPECT_EQ(Text(table, 3, 7), "10");
}

// Every month refused: no figure column, and still each month's refusal in
// its row, a chart without bars on a plain axis, a record to print.
TEST(MonthOverview, OnlyRefusedMonthsShowTheirRefusals) {
    for (const int months : {1, 3}) {
        SCOPED_TRACE(months);
        OverviewRun run("de", months);
        run.refused = {"202410", "202411", "202412"};
        MonthOverviewWindow& window = run.Open();
        const QTableWidget& table = *window.Table();
        ASSERT_EQ(table.rowCount(), months + 1);
        ASSERT_EQ(table.columnCount(), 2);
        for (int row = 0; row < months; ++row) {
            EXPECT_EQ(Text(table, row, 1), "abgelehnt 6A 88") << row;
        }
        EXPECT_EQ(Text(table, months, 0), "Summe");
        auto* view = qobject_cast<QChartView*>(window.Chart());
        ASSERT_NE(view, nullptr);
        const auto* amounts = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(amounts, nullptr);
        EXPECT_FALSE(std::isnan(amounts->min()));
        EXPECT_FALSE(std::isnan(amounts->max()));
        EXPECT_LT(amounts->min(), amounts->max());
        EXPECT_TRUE(window.PrintButton()->isEnabled());
        EXPECT_EQ(window.Record().rows.size(), months);
    }
}

TEST(MonthOverview, ProgressNamesTheMonthAndCancelEndsWithNothingShown) {
    OverviewRun run("de", 4);
    // Fetched before the window is opened, because the function below has to look at it while
    // Open() is still running.
    MonthOverviewWindow* window = run.card.main.MonthOverview();
    QStringList shown;
    bool treeDisabled = true;
    run.whileAsked = [&](std::size_t asked) {
        shown << window->FetchLabel()->text();
        // Once the tree has been seen enabled, the flag stays false for the rest of the fetch.
        treeDisabled = treeDisabled && !run.card.main.QOR_Elements()->isEnabled();
        EXPECT_TRUE(window->Progress()->isVisible());
        // The bar counts the months already finished, one less than those asked: 0 during the
        // first command, 1 during the second.
        EXPECT_EQ(window->Progress()->value(), static_cast<int>(asked) - 1);
        // Pressed while the second command is still being answered. That month was already asked,
        // so the count below is 2; the third must not be asked.
        if (asked == 2) {
            window->CancelButton()->click();
        }
    };
    run.Open();
    EXPECT_EQ(shown, (QStringList{"Monat 10/2024 wird gelesen (1 von 4)",
                                  "Monat 11/2024 wird gelesen (2 von 4)"}));
    EXPECT_TRUE(treeDisabled);
    EXPECT_EQ(run.asked.size(), 2u);
    // Not even the row of totals is left, unlike a period without months, which keeps it.
    EXPECT_EQ(window->Table()->rowCount(), 0);
    EXPECT_TRUE(window->Reports().empty());
    EXPECT_FALSE(window->ExportButton()->isEnabled());
    EXPECT_EQ(window->FetchLabel()->text(),
              QString::fromUtf8("Abgebrochen; die Übersicht ist leer."));
    EXPECT_TRUE(run.card.main.QOR_Elements()->isEnabled());

    // Opened again, it fetches every month anew.
    run.whileAsked = {};
    run.Open();
    // The two from the cancelled fetch and all four of the new one.
    EXPECT_EQ(run.asked.size(), 6u);
    EXPECT_EQ(window->Table()->rowCount(), 5);
}

// The removal reaches the program while the fetch lets events through: the
// notice shows, no further month is asked, and the overview shows nothing of
// the pulled card.
TEST(MonthOverview, PulledCardEndsTheFetchWithTheRemovalNotice) {
    OverviewRun run("de", 4);
    run.whileAsked = [&](std::size_t asked) {
        if (asked == 2) {
            // The card is marked absent first. The event is then posted, not sent, so it waits in
            // the queue until the running fetch lets events through. Qt takes ownership of a
            // posted event and deletes it.
            run.card.run.connector->cards[0].present = false;
            QCoreApplication::postEvent(&run.card.main, new QEvent(WM_CARD_REMOVED));
        }
    };
    MonthOverviewWindow& window = run.Open();
    EXPECT_TRUE(run.card.run.windows->CardRemErr().isVisible());
    // The removal came during the second month's command, so the list ends there although four
    // months are booked.
    EXPECT_EQ(run.asked, (std::vector<std::string>{"202410", "202411"}));
    EXPECT_EQ(window.Table()->rowCount(), 0);
    EXPECT_TRUE(window.Reports().empty());
    EXPECT_FALSE(window.ExportButton()->isEnabled());
    EXPECT_EQ(
        window.FetchLabel()->text(),
        QString::fromUtf8("Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer."));
}

// A fetch that ends without Cancel says why, in the interface language: the
// card or reader gave no answer, the PC/SC service went away (its call and
// error), or the card was removed, also when its removal reaches the window
// only after the unanswered command ended the fetch.
TEST(MonthOverview, FetchCutShortSaysWhy) {
    enum class Cause { NoAnswer, ServiceGone, RemovedLater };
    const struct {
        const char* language;
        Cause cause;
        const char* text;
    } cases[] = {
        {"", Cause::NoAnswer, "Keine Antwort von Karte oder Leser; die Übersicht ist leer."},
        {"fr", Cause::NoAnswer, "Pas de réponse de la carte ou du lecteur ; l'aperçu est vide."},
        {"uk", Cause::NoAnswer, "No answer from the card or reader; the overview is empty."},
        {"", Cause::ServiceGone,
         "Der PC/SC-Dienst ist nicht erreichbar (SCardTransmit: SCARD_E_NO_SERVICE); die "
         "Übersicht ist leer."},
        {"fr", Cause::ServiceGone,
         "Le service PC/SC est injoignable (SCardTransmit: SCARD_E_NO_SERVICE) ; l'aperçu est "
         "vide."},
        {"uk", Cause::ServiceGone,
         "The PC/SC service cannot be reached (SCardTransmit: SCARD_E_NO_SERVICE); the overview "
         "is empty."},
        {"", Cause::RemovedLater,
         "Die Karte wurde entfernt oder neu gelesen; die Übersicht ist leer."},
        {"fr", Cause::RemovedLater, "La carte a été retirée ou relue ; l'aperçu est vide."},
        {"uk", Cause::RemovedLater, "The card was removed or read anew; the overview is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        OverviewRun run(c.language, 4);
        ConnectorDouble& connector = *run.card.run.connector;
        run.whileAsked = [&](std::size_t asked) {
            if (asked == 2) {
                // The next command gets no answer.
                connector.cards[0].present = false;
                if (c.cause == Cause::ServiceGone) {
                    connector.serviceFailure = "SCardTransmit: SCARD_E_NO_SERVICE";
                }
            }
        };
        MonthOverviewWindow& window = run.Open();
        EXPECT_EQ(run.asked.size(), 2u);
        if (c.cause == Cause::RemovedLater) {
            QCoreApplication::postEvent(&run.card.main, new QEvent(WM_CARD_REMOVED));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(window.FetchLabel()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(window.Table()->rowCount(), 0);
        EXPECT_TRUE(window.Reports().empty());
        EXPECT_FALSE(window.ExportButton()->isEnabled());
    }
}

// Once the card answers again, the overview fetches the months anew: on
// Ctrl+M or F5 pressed in it, and by itself after a new read of the card.
TEST(MonthOverview, FetchesAgainWhenTheCardIsBack) {
    OverviewRun run("de", 3);
    ConnectorDouble& connector = *run.card.run.connector;
    run.whileAsked = [&](std::size_t asked) {
        if (asked == 1) {
            connector.cards[0].present = false;
        }
    };
    MonthOverviewWindow& window = run.Open();
    ASSERT_EQ(window.Table()->rowCount(), 0);
    run.whileAsked = {};
    connector.cards[0].present = true;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_F5)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        connector.cards[0].present = false;
        run.Open();
        ASSERT_EQ(window.Table()->rowCount(), 0);
        connector.cards[0].present = true;
        const std::size_t askedBefore = run.asked.size();
        QTest::keySequence(&window, keys);
        EXPECT_EQ(run.asked.size(), askedBefore + 3);
        EXPECT_EQ(window.Table()->rowCount(), 4);
    }

    // A new read of the card: the open overview shows the new read's months,
    // and only after a read that completed.
    CardSession& session = run.card.main.Session();
    emit session.DataReplaced();
    ASSERT_EQ(window.Table()->rowCount(), 0);
    const std::size_t askedBefore = run.asked.size();
    emit session.ReadFinished(false);
    EXPECT_EQ(run.asked.size(), askedBefore);
    emit session.ReadFinished(true);
    EXPECT_EQ(run.asked.size(), askedBefore + 3);
    EXPECT_EQ(window.Table()->rowCount(), 4);
    EXPECT_TRUE(window.FetchLabel()->text().isEmpty());
    // Closed, it waits until it is opened again.
    window.close();
    emit session.DataReplaced();
    emit session.ReadFinished(true);
    EXPECT_EQ(run.asked.size(), askedBefore + 3);
}

// The chart: one bar per month, stacked by VAT container in the
// containers' colours, in euros; the chart's theme follows the desktop's
// palette, light or dark, and the containers keep their colours in both.
TEST(MonthOverview, ChartStacksEachMonthsTurnoverByVatContainer) {
    // The palette belongs to the whole application. It is kept here and put back at the end, so
    // that later tests do not run with the dark one.
    const QPalette saved = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        QPalette palette = saved;
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2A, 0x2E, 0x32));
            palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        }
        // Set before the main window and the chart are built, so both come up under this palette.
        QApplication::setPalette(palette);
        OverviewRun run("de", 3);
        run.refused = {"202411"};
        MonthOverviewWindow& window = run.Open();
        auto* view = qobject_cast<QChartView*>(window.Chart());
        ASSERT_NE(view, nullptr);
        QChart* chart = view->chart();
        ASSERT_EQ(chart->series().size(), 1);
        auto* series = qobject_cast<QStackedBarSeries*>(chart->series()[0]);
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->barSets().size(), 2);
        // Bar sets count from 0 and containers from 1, hence the c + 1 in the label and in the
        // colour lookup.
        for (int c = 0; c < 2; ++c) {
            QBarSet& set = *series->barSets()[c];
            EXPECT_EQ(set.label(), QStringLiteral("Container %1").arg(c + 1));
            EXPECT_EQ(set.color(), ContainerColour(std::to_string(c + 1)));
            // One value for each month, the refused one included. It keeps its place on the axis,
            // so index 2 is still the third month.
            ASSERT_EQ(set.count(), 3);
        }
        // The refused month stands out as no bar.
        EXPECT_EQ((*series->barSets()[0])[0], 22980.00);
        EXPECT_EQ((*series->barSets()[0])[1], 0.0);
        EXPECT_EQ((*series->barSets()[1])[2], 6115.10);
        // Checked in both passes with the same container colours expected above, so a theme that
        // brought its own bar colours would fail there.
        EXPECT_EQ(chart->theme(), dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    }
    QApplication::setPalette(saved);
}

// Up to a year of months the axis names every month; ten or twenty years
// get one label a year, centred under that year's bars, while the bars, the
// table and the screen reader's text still have every month.
TEST(MonthOverview, ChartNamesEachYearBeyondAYearOfMonths) {
    for (const int months : {12, 36, 120, 240}) {
        SCOPED_TRACE(months);
        OverviewRun run("de", months);
        MonthOverviewWindow& window = run.Open();
        QStringList shown; // "MM/YYYY", from 10/2024
        for (int m = 0; m < months; ++m) {
            shown << QString::asprintf("%02d/%04d", (9 + m) % 12 + 1, 2024 + (9 + m) / 12);
        }
        auto* view = qobject_cast<QChartView*>(window.Chart());
        ASSERT_NE(view, nullptr);
        const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        if (months <= 12) {
            auto* each = qobject_cast<QBarCategoryAxis*>(axes[0]);
            ASSERT_NE(each, nullptr);
            EXPECT_EQ(each->categories(), shown);
        } else {
            auto* years = qobject_cast<QCategoryAxis*>(axes[0]);
            ASSERT_NE(years, nullptr);
            EXPECT_EQ(years->labelsPosition(), QCategoryAxis::AxisLabelsPositionCenter);
            EXPECT_EQ(years->startValue(), -0.5);
            EXPECT_EQ(years->min(), -0.5);
            EXPECT_EQ(years->max(), months - 0.5);
            // Bar m stands at m: a year's label ends after its last month.
            QStringList expected;
            QList<double> ends;
            for (int m = 0; m < months; ++m) {
                const QString year = shown[m].mid(3);
                if (expected.isEmpty() || expected.back() != year) {
                    expected << year;
                    ends << m + 0.5;
                } else {
                    ends.back() = m + 0.5;
                }
            }
            ASSERT_EQ(years->categoriesLabels(), expected);
            for (int y = 0; y < expected.size(); ++y) {
                EXPECT_EQ(years->endValue(expected[y]), ends[y]) << expected[y].toStdString();
            }
        }
        auto* series = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->barSets().size(), 2);
        for (const QBarSet* set : series->barSets()) {
            ASSERT_EQ(set->count(), months);
            EXPECT_EQ(set->at(months - 1), set == series->barSets()[0] ? 22980.00 : 6115.10);
        }
        const QStringList bars =
            window.Chart()->accessibleDescription().split(QStringLiteral("; "));
        ASSERT_EQ(bars.size(), months);
        for (int m = 0; m < months; ++m) {
            EXPECT_TRUE(bars[m].startsWith(shown[m] + QStringLiteral(": Container 1 ")))
                << bars[m].toStdString();
            EXPECT_EQ(Text(*window.Table(), m, 0), shown[m]);
        }
    }
}

// A screen reader gets the table as a table and the chart as a chart, each
// named in the interface language; the chart's bars are its description, as
// text, and they follow the period and go with the months.
TEST(MonthOverview, ScreenReadersGetTheTableAndTheChartsBarsAsText) {
    // German and French put the no-break space before the sign; the English texts have the sign in
    // front and no space, so they do not use this.
    const QString euro = Nbsp + QString::fromUtf8("€");
    const struct {
        std::string language;
        QString table;
        QString chart;
        QString bars; // the first two months
    } cases[] = {
        {"de", "Monatsberichte", "Umsatz je Monat nach USt-Container",
         "10/2024: Container 1 22.980,00" + euro + ", Container 2 6.115,10" + euro +
             "; 11/2024: abgelehnt 6A 88; "},
        {"fr", "Rapports mensuels", "Chiffre d'affaires par mois et par conteneur de TVA",
         "10/2024 : Container 1 22" + Nnbsp + "980,00" + euro + ", Container 2 6" + Nnbsp +
             "115,10" + euro + "; 11/2024 : " + QString::fromUtf8("refusé") + " 6A 88; "},
        {"uk", "Monthly reports", "Turnover per month by VAT container",
         QString::fromUtf8("10/2024: Container 1 €22,980.00, Container 2 €6,115.10; 11/2024: "
                           "refused 6A 88; ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        OverviewRun run(c.language, 3);
        run.refused = {"202411"};
        MonthOverviewWindow& window = run.Open();
        // Null if Qt has no accessible interface for the widget, which is why both are checked
        // before use. Qt owns the interfaces, so the test must not delete them.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.Table());
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window.Chart());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), c.table);
        EXPECT_FALSE(table->text(QAccessible::Description).isEmpty());
        EXPECT_EQ(chart->role(), QAccessible::Chart);
        EXPECT_EQ(chart->text(QAccessible::Name), c.chart);
        const QString bars = chart->text(QAccessible::Description);
        // The prefix covers a month with amounts and a refused one. The refused month is described
        // by its status word, where the chart itself has only a gap.
        EXPECT_TRUE(bars.startsWith(c.bars)) << bars.toStdString();
        EXPECT_TRUE(bars.contains(QStringLiteral("12/2024"))) << bars.toStdString();

        // Index 2 is 12/2024, the last of the three months, so the two before it must drop out of
        // the description. The interface fetched earlier is asked again and has to give the
        // current text.
        window.FromBox()->setCurrentIndex(2);
        EXPECT_TRUE(chart->text(QAccessible::Description).startsWith(QStringLiteral("12/2024")));
        // Taking the card away empties the description, while the name stays, since it describes
        // the chart and not the card's data.
        run.card.main.CardRemoved();
        EXPECT_EQ(chart->text(QAccessible::Description), QString());
        EXPECT_EQ(chart->text(QAccessible::Name), c.chart);
    }
}

// "Exportieren…" writes the period's reports as vennik-dump writes them:
// the CSV for a .csv name with its sidecar saying what made it, for a .json
// name the JSON reports after the "read" object.
TEST(MonthOverview, ExportWritesWhatTheDumpWrites) {
    OverviewRun run("de", 3);
    MonthOverviewWindow& window = run.Open();
    window.FromBox()->setCurrentIndex(1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    TypeIntoSaveDialog(folder.path(), QStringLiteral("months.csv"));
    window.ExportButton()->click();
    QFile csv(folder.filePath(QStringLiteral("months.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::vector<BookedMonthReport> period = window.PeriodReports();
    ASSERT_EQ(period.size(), 2u);
    EXPECT_EQ(period[0].month, "11/2024");
    const ReportingCard card{"0A1B2C3D4E5F", "ATU12345678"};
    EXPECT_EQ(csv.readAll().toStdString(), RenderMonthReportsCsv(period, card));
    QFile sidecar(folder.filePath(QStringLiteral("months.read.json")));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    EXPECT_EQ(sidecar.readAll().toStdString(), ReadSidecarJson(window.Identity()));
    EXPECT_EQ(window.Identity().program, "vennik");

    TypeIntoSaveDialog(folder.path(), QStringLiteral("months.json"));
    window.ExportButton()->click();
    QFile json(folder.filePath(QStringLiteral("months.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject exported = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_EQ(exported.keys(), QStringList({"read", "reports"}));
    EXPECT_EQ(exported["read"].toObject(),
              QJsonDocument::fromJson(QByteArray::fromStdString(ReadSidecarJson(window.Identity())))
                  .object()["read"]
                  .toObject());
    const QJsonArray reports = exported["reports"].toArray();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].toObject()["month"].toString(), "11/2024");
    EXPECT_EQ(reports[1].toObject()["serialNumber"].toString(), "0A1B2C3D4E5F");
    EXPECT_EQ(
        reports[1].toObject()["containers"].toArray()[0].toObject()["turnoverAmount"].toString(),
        "22980.00");
}

// A report cut short fails its month alone: its row and a note name it and
// why, in the interface language; the other months and their totals stand,
// and the export names it as unreadable.
TEST(MonthOverview, ReportThatDoesNotDecodeFailsItsMonthAlone) {
    const struct {
        const char* language;
        const char* cell;
        const char* note;
    } cases[] = {
        {"", "nicht lesbar: Monatsbericht unvollständig: 6 Bytes, Eintrag bis Byte 10",
         "11/2024: nicht lesbar: Monatsbericht unvollständig: 6 Bytes, Eintrag bis Byte 10"},
        {"fr", "illisible : rapport mensuel incomplet : 6 octets, élément jusqu'à l'octet 10",
         "11/2024 : illisible : rapport mensuel incomplet : 6 octets, élément jusqu'à l'octet 10"},
        {"uk", "unreadable: monthly report incomplete: 6 bytes, item up to byte 10",
         "11/2024: unreadable: monthly report incomplete: 6 bytes, item up to byte 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        OverviewRun run(c.language, 3);
        run.cutShort = {"202411"};
        MonthOverviewWindow& window = run.Open();
        EXPECT_EQ(run.asked, (std::vector<std::string>{"202410", "202411", "202412"}));
        const QTableWidget& table = *window.Table();
        ASSERT_EQ(table.rowCount(), 4);
        EXPECT_EQ(window.Reports().size(), 3u);
        EXPECT_EQ(Text(table, 0, 0), "10/2024");
        EXPECT_EQ(Text(table, 1, 0), "11/2024");
        EXPECT_EQ(Text(table, 1, 1), QString::fromUtf8(c.cell));
        EXPECT_EQ(Text(table, 2, 0), "12/2024");
        EXPECT_TRUE(window.Notes()->text().split('\n').contains(QString::fromUtf8(c.note)))
            << window.Notes()->text().toStdString();
        EXPECT_TRUE(window.ExportButton()->isEnabled());
        if (std::string(c.language).empty()) {
            EXPECT_EQ(Text(table, 3, 1), "45.960,00" + Nbsp + "€");
        }
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("months.json"));
        ASSERT_NO_THROW(window.ExportTo(path));
        QFile exported(path);
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        const QJsonArray months =
            QJsonDocument::fromJson(exported.readAll()).object()["reports"].toArray();
        ASSERT_EQ(months.size(), 3);
        EXPECT_EQ(months[1].toObject()["error"].toString(), "unreadable");
        EXPECT_EQ(months[1].toObject()["reason"].toString(),
                  "monthly report incomplete: 6 bytes, item up to byte 10");
        EXPECT_TRUE(months[2].toObject().contains("containers"));
    }
}
} // namespace
