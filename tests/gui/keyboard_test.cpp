// SPDX-License-Identifier: GPL-3.0-or-later
// The program by keyboard: every menu entry and overview command has an
// access key of its own, the keys reach their commands from the window a
// user is in, "Karte neu einlesen" scans as an insertion would but never
// inside a read or the month overview's fetch, and Tab walks the controls in
// the order they show.

#include "MonthCard.h"

#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateWindow.h"
#include "app/overview/MonthOverviewWindow.h"
#include "card/CardMessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {
// The access keys of captions shown side by side: each has one, and no two
// share it.
void ExpectOwnAccessKeys(const QStringList& captions) {
    // Holds the keys met so far, so when two captions share a letter it is the later one that is
    // named. A caption without a mark gives an empty sequence; a second such caption fails both
    // checks.
    QList<QKeySequence> keys;
    for (const QString& caption : captions) {
        // mnemonic turns the marked letter into Alt plus that letter: "&Ansicht" gives Alt+A,
        // "Karte &neu einlesen" gives Alt+N. What is compared is the key, not the spelling around
        // it.
        const QKeySequence key = QKeySequence::mnemonic(caption);
        EXPECT_FALSE(key.isEmpty()) << caption.toStdString();
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
        keys.append(key);
    }
}

// An action without text, as a separator is, is left out here, since it has no access key and
// would fail ExpectOwnAccessKeys.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        if (!action->text().isEmpty()) {
            captions << action->text();
        }
    }
    return captions;
}

// Takes each "Start-Card" line in the monitor's log as one scan. The count holds only while the
// log is neither cleared nor trimmed between the scan and the call.
int Scans(TMonForm& monitor) {
    return monitor.Mess()->toPlainText().count(QStringLiteral("Start-Card"));
}

// Shortcuts reach the active window only, so this comes before a key is pressed. The wait runs the
// event loop; false means the window did not become active within the wait's time limit.
bool Activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

TEST(Keyboard, MenusKeepTheirWordsWithAnAccessKeyEach) {
    ProgramRun run({});
    TMainForm& main = run.windows->MainForm();
    EXPECT_EQ(main.Ansicht1()->title(), QStringLiteral("&Ansicht"));
    EXPECT_EQ(main.Zertifikat1()->title(), QStringLiteral("&Zertifikat"));
    // Each group is checked by itself, because a letter needs to be unique only among entries
    // shown together: "&Ansicht" in the bar and "&Anzeigen" inside "Zertifikat" both use Alt+A
    // without a clash.
    ExpectOwnAccessKeys(Captions(main.menuBar()->actions()));
    for (QMenu* menu : {main.Datei1(), main.Ansicht1(), main.Zertifikat1(), main.Speichern1()}) {
        SCOPED_TRACE(menu->title().toStdString());
        ExpectOwnAccessKeys(Captions(menu->actions()));
    }
    EXPECT_EQ(main.NeuEinlesen1()->text(), QStringLiteral("Karte &neu einlesen"));
    // Only the assignment of F5 and Ctrl+Q is checked here; the tests below press both keys.
    EXPECT_EQ(main.NeuEinlesen1()->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(main.Beenden1()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST(Keyboard, OverviewCommandsHaveAnAccessKeyEachInEveryLanguage) {
    for (const char* language : {"de", "fr", "uk"}) {
        SCOPED_TRACE(language);
        MonthCardRun card(language, 1, [](const std::string&) { return FullReport; });
        MonthOverviewWindow& overview = *card.main.MonthOverview();
        overview.Open();
        // The captions are read once the fetch is over, so they are those of the idle window. A
        // timeout ends the whole test, the remaining languages included.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !overview.Fetching(); }, 10000));
        QStringList captions;
        for (const QPushButton* button : overview.findChildren<QPushButton*>()) {
            captions << button->text();
        }
        for (const QLabel* label : overview.findChildren<QLabel*>()) {
            // The access key of a label with a buddy moves the focus to that buddy, so it competes
            // with the buttons' keys. Other labels have no working key and are passed over.
            if (label->buddy() != nullptr) {
                captions << label->text();
            }
        }
        // Pins how many captions were gathered: a label that loses its buddy would otherwise drop
        // out of the list and go unchecked.
        EXPECT_EQ(captions.size(), 6);
        ExpectOwnAccessKeys(captions);
        // The window a command opens is named without the mark.
        EXPECT_FALSE(overview.ExportDialog().windowTitle().contains(QLatin1Char('&')));
        EXPECT_FALSE(overview.PdfDialog().windowTitle().contains(QLatin1Char('&')));
    }
}

// Each key pressed in the window a user is in, and what shows its command ran.
TEST(Keyboard, KeysReachTheirCommands) {
    struct Case {
        const char* name;
        // A function rather than a pointer, since each case builds its own ProgramRun long after
        // this table is set up. ran is a function for the same reason and is polled, so it must
        // change nothing.
        std::function<QWidget&(ProgramRun&)> window;
        QKeyCombination key;
        std::function<bool(ProgramRun&)> ran;
    };
    // The return type is spelled out because a deduced one would drop the reference and ask for a
    // copy of the window.
    const auto main = [](ProgramRun& run) -> QWidget& { return run.windows->MainForm(); };
    const Case cases[] = {
        {"F5 scans", main, Qt::Key_F5,
         [](ProgramRun& run) { return Scans(run.windows->MonForm()) == 1; }},
        {"Ctrl+M opens the month overview", main, Qt::CTRL | Qt::Key_M,
         [](ProgramRun& run) { return run.windows->MainForm().MonthOverview()->isVisible(); }},
        {"Alt+A opens Ansicht", main, Qt::ALT | Qt::Key_A,
         [](ProgramRun& run) { return run.windows->MainForm().Ansicht1()->isVisible(); }},
        {"Alt+D opens Datei", main, Qt::ALT | Qt::Key_D,
         [](ProgramRun& run) { return run.windows->MainForm().Datei1()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run({"-M"}, [](ConnectorDouble& connector) { connector.ScannedCard(); });
        // Comes before Activate, whose wait runs the event loop. The check for zero scans below
        // then shows that nothing scanned before the key was pressed; the F5 case expects a count
        // of exactly 1.
        HoldStartUp(run);
        QWidget& window = c.window(run);
        ASSERT_TRUE(Activate(window));
        ASSERT_EQ(Scans(run.windows->MonForm()), 0);
        // keyClick takes key and modifiers apart: Ctrl+M goes in as Key_M with ControlModifier.
        QTest::keyClick(&window, c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.ran(run); }, 5000));
        // Alt+A and Alt+D leave a menu open, and an open popup takes the keyboard. It is closed
        // here so that it does not outlast its case; after F5 no popup is expected.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }
}

TEST(Keyboard, CtrlQQuitsFromEveryWindow) {
    struct Case {
        const char* name;
        std::function<QWidget&(ProgramRun&)> window;
    };
    const Case cases[] = {
        {"main window", [](ProgramRun& run) -> QWidget& { return run.windows->MainForm(); }},
        {"card monitor", [](ProgramRun& run) -> QWidget& { return run.windows->MonForm(); }},
        {"month overview",
         [](ProgramRun& run) -> QWidget& { return *run.windows->MainForm().MonthOverview(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run({"-M"});
        HoldStartUp(run);
        QWidget& window = c.window(run);
        // The key is pressed from inside the running loop, because a quit has no effect on a loop
        // that is not running. The 0 is the exit value of an ordinary quit.
        EXPECT_EQ(RunLoopUntil([&] {
                      if (Activate(window)) {
                          QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
                      }
                  }),
                  0);
        // Checked on the main window in each case, so a Ctrl+Q that merely closed the card monitor
        // or the overview it was pressed in would fail.
        EXPECT_FALSE(run.windows->MainForm().isVisible());
    }
}

// Ignored inside a read and inside the overview's fetch, whose commands a
// scan would come between; a scan again once they end.
TEST(Keyboard, ReadingAgainWaitsForTheCardToBeFree) {
    struct Case {
        const char* name;
        std::function<void(MonthCardRun&)> start;
    };
    const Case cases[] = {
        {"read",
         [](MonthCardRun& card) {
             // The card answers no read command in full: the read ends in an
             // error, reported here rather than in a message box.
             card.main.SetErrorPrompt([](const std::string&) {});
             // sendEvent returns only after the handler has, so the read's commands, and the
             // presses made inside them, are expected to lie behind us when start returns.
             QEvent ready(static_cast<QEvent::Type>(WM_CARD_READY));
             QCoreApplication::sendEvent(&card.main, &ready);
         }},
        {"month overview",
         [](MonthCardRun& card) {
             card.main.Monatsuebersicht1()->trigger();
             // Inside this lambda a failed ASSERT_TRUE leaves the lambda only; the checks that
             // follow c.start still run.
             ASSERT_TRUE(
                 QTest::qWaitFor([&] { return !card.main.MonthOverview()->Fetching(); }, 10000));
             // Both reports arrive although reading again was requested in the middle of the
             // fetch, so the ignored requests cost the fetch nothing.
             EXPECT_EQ(card.main.MonthOverview()->Reports().size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonthCardRun card("de", 2, [](const std::string&) { return FullReport; });
        TMonForm& monitor = card.run.windows->MonForm();
        // Counts the requests made while the card was busy. Without the check that it is above
        // zero, the test would pass even if the hook never met a read or a fetch.
        int pressed = 0;
        // Runs before the double answers a command, which puts the request between a command and
        // its answer, the moment at which a scan would do harm.
        card.run.connector->beforeAnswer = [&](const Bytes&) {
            if (card.main.Session().Reading() || card.main.MonthOverview()->Fetching()) {
                card.main.NeuEinlesen1()->trigger();
                ++pressed;
            }
        };
        c.start(card);
        EXPECT_GT(pressed, 0);
        EXPECT_EQ(Scans(monitor), 0);

        card.run.connector->beforeAnswer = {};
        // The count must be exactly 1: a request ignored while the card was busy is dropped, not
        // kept and carried out later, which would show as further scans.
        card.main.NeuEinlesen1()->trigger();
        EXPECT_EQ(Scans(monitor), 1);
    }
}

// The key pressed where the keyboard is in window.
void ClickInWindow(QWidget& window, QKeyCombination key) {
    // A real key goes to the focused control first and reaches the window only if that control
    // lets it through. The window itself is the target when nothing has the focus or the focus is
    // in another window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == &window ? focus : &window, key.key(),
                    key.keyboardModifiers());
}

std::string DemoCertificate() {
    QFile file(QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der"));
    // A failed open is recorded but does not stop the caller, which then goes on with an empty
    // string. The bytes are binary, and toStdString keeps zero bytes among them.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Escape and Ctrl+W close each window as its close box does; the card
// monitor's check mark in "Ansicht" is then as the close box leaves it.
TEST(Keyboard, EscapeAndCtrlWCloseTheWindows) {
    bool checkedAfterCloseBox = false;
    {
        // The expected check mark is taken from a real close instead of being written down, so the
        // test follows whatever the close box does. The block ends this run before the next
        // begins.
        ProgramRun run({"-M"});
        run.windows->MonForm().close();
        checkedAfterCloseBox = run.windows->MainForm().KartenMonitor1()->isChecked();
    }
    // The first key is wrapped by hand because the list needs one type throughout; Qt::CTRL |
    // Qt::Key_W is a QKeyCombination already.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        {
            ProgramRun run({"-M"});
            HoldStartUp(run);
            TMonForm& monitor = run.windows->MonForm();
            ASSERT_TRUE(Activate(monitor));
            // With the focus in the log, the key has to get past the text control before it can
            // close the window.
            monitor.Mess()->setFocus();
            ClickInWindow(monitor, key);
            EXPECT_FALSE(monitor.isVisible());
            EXPECT_EQ(run.windows->MainForm().KartenMonitor1()->isChecked(), checkedAfterCloseBox);
        }
        MonthCardRun card("de", 2, [](const std::string&) { return FullReport; });
        MonthOverviewWindow& overview = *card.main.MonthOverview();
        overview.Open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !overview.Fetching(); }, 10000));
        ASSERT_TRUE(Activate(overview));
        ClickInWindow(overview, key);
        EXPECT_FALSE(overview.isVisible());

        auto* certificate = new CertificateWindow(&card.main);
        certificate->ShowCertificate(DemoCertificate(), Language::German);
        ASSERT_TRUE(Activate(*certificate));
        ClickInWindow(*certificate, key);
        EXPECT_FALSE(certificate->isVisible());
    }
}

// Inside the overview's fetch Escape is "Abbrechen": the fetch ends, the
// window stays.
TEST(Keyboard, EscapeInsideTheFetchCancelsIt) {
    MonthCardRun card("de", 4, [](const std::string&) { return FullReport; });
    MonthOverviewWindow& overview = *card.main.MonthOverview();
    int asked = 0;
    card.run.connector->beforeAnswer = [&](const Bytes&) {
        // Only commands inside the fetch are counted, and the count equals 2 just once, so Escape
        // is pressed a single time, before the second answer.
        if (overview.Fetching() && ++asked == 2) {
            ClickInWindow(overview, Qt::Key_Escape);
        }
    };
    card.main.Monatsuebersicht1()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overview.Fetching(); }, 10000));
    // Still 2 at the end: after Escape no further command went to the card. The report list is
    // empty too, so nothing fetched before the cancel is kept.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(overview.isVisible());
    EXPECT_TRUE(overview.Reports().empty());
    EXPECT_EQ(overview.FetchLabel()->text(),
              QString::fromUtf8("Abgebrochen; die Übersicht ist leer."));
}

// "Kopieren" has an access key of its own among the certificate window's
// buttons in every language, and the key copies.
TEST(Keyboard, CopyingTheCertificateByItsAccessKey) {
    for (const char* language : {"de", "fr", "uk"}) {
        SCOPED_TRACE(language);
        ProgramRun run({});
        auto* window = new CertificateWindow(&run.windows->MainForm());
        window->ShowCertificate(DemoCertificate(), LanguageOfCode(language));
        // The key is read from the caption, so a translation may choose another letter without a
        // change here, as long as no other button has it.
        const QKeySequence key = QKeySequence::mnemonic(window->CopyButton()->text());
        ASSERT_FALSE(key.isEmpty());
        const QList<QAbstractButton*> buttons =
            window->findChild<QDialogButtonBox*>()->findChildren<QAbstractButton*>();
        // Makes sure that the loop below has another button to compare with; with the copy button
        // alone it would check nothing.
        EXPECT_EQ(buttons.size(), 2);
        for (const QAbstractButton* button : buttons) {
            if (button != window->CopyButton()) {
                EXPECT_NE(QKeySequence::mnemonic(button->text()), key)
                    << button->text().toStdString();
            }
        }
        // Emptied first, or the text copied in the round before could satisfy the wait below
        // without any copy in this one.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(Activate(*window));
        ClickInWindow(*window, key[0]);
        // The button answers its key with an animated click.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::clipboard()->text() == window->Text(); }, 5000));
        EXPECT_TRUE(window->isVisible());
    }
}

// Tab from each control in turn reaches the next one, the last the first.
void ExpectTabOrder(const QList<QWidget*>& order) {
    // The window must be active already, because focusWidget names a control of the active window
    // only.
    order.front()->setFocus();
    for (int step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The remainder leads from the last control back to the first: with two controls, step 1
        // expects order[1] and step 2 expects order[0]. Each Tab starts from the real focus, so
        // one wrong stop can fail the later steps as well.
        EXPECT_EQ(QApplication::focusWidget(), order[step % order.size()])
            << "after Tab " << step << ": "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "nothing");
    }
}

TEST(Keyboard, TabWalksTheControlsInTheOrderTheyShow) {
    MonthCardRun card("de", 2, [](const std::string&) { return FullReport; });
    TMainForm& main = card.main;
    ASSERT_TRUE(Activate(main));
    ExpectTabOrder({main.QOR_Elements(), main.Value()});

    MonthOverviewWindow& overview = *main.MonthOverview();
    overview.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overview.Fetching(); }, 10000));
    ASSERT_TRUE(Activate(overview));
    // Tab passes over disabled controls, so this order holds only with all seven enabled, which is
    // why the fetch has to end first. The seventh Tab returns to FromBox.
    ExpectTabOrder({overview.FromBox(), overview.ToBox(), overview.ExportButton(),
                    overview.PrintButton(), overview.SavePdfButton(), overview.Table(),
                    overview.Chart()});
}
} // namespace
