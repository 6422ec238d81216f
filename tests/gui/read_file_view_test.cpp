// SPDX-License-Identifier: GPL-3.0-or-later
// Read files in the viewer: the "Datei" menu, saving the card's read with
// every month's report, opening it (menu, command line, drop) in place of
// the card with the same tree and panels, the line under the picture and
// the title, a refused file, and the card coming back over a file.

#include "DemoCardRun.h"
#include "FullDisk.h"
#include "LocaleScope.h"

#include "app/card-status/CardRemErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateMenu.h"
#include "app/certificate/CertificateWindow.h"
#include "app/look/ElidedLabel.h"
#include "app/look/ShownText.h"
#include "app/main-window/KeptReadTexts.h"
#include "app/overview/MonthOverviewWindow.h"
#include "app/program/ProgramArguments.h"
#include "card/CardMessages.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/ReplayedRead.h"
#include "data/store/LanguageChoice.h"
#include "data/tree/ElementTree.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {
// The messages the window's error prompt got.
struct Prompted {
    std::vector<std::string> messages;
    explicit Prompted(TMainForm& main) {
        main.SetErrorPrompt([this](const std::string& message) { messages.push_back(message); });
    }
};

// A read of the demo card saved through the menu to folder/name; the texts
// the card's view showed, every month's report among them.
struct SavedDemoRead {
    QString path;
    std::vector<std::string> texts;
};

SavedDemoRead SaveDemoRead(const QString& folder, const QString& name = "demo.vennik") {
    DemoCardRun demo;
    demo.ReadCard();
    SavedDemoRead saved;
    AnswerFileDialog(folder, name);
    demo.main.LesungSpeichern1()->trigger();
    saved.path = folder + QLatin1Char('/') + name;
    saved.texts = ShownTexts(demo.main);
    return saved;
}

int ReportCommands(const SavedRead& read) {
    return static_cast<int>(std::count_if(
        read.exchanges.begin(), read.exchanges.end(), [](const RecordedExchange& exchange) {
            return !exchange.own && exchange.command.size() > 1 && exchange.command[0] == 0x80 &&
                   exchange.command[1] == 0x42;
        }));
}

int BookedMonths(TMainForm& main) {
    int months = 0;
    for (int index = 0; index < main.View().Tree().Count(); ++index) {
        months += main.View().Tree().Parent(index) == MonthsNode ? 1 : 0;
    }
    return months;
}

TEST(ReadFileMenu, DateiHoldsSaveAndOpenWithTheirKeys) {
    DemoCardRun demo;
    TMainForm& main = demo.main;
    EXPECT_EQ(main.Datei1()->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(main.menuBar()->actions().constFirst(), main.Datei1()->menuAction());
    EXPECT_EQ(main.LesungSpeichern1()->text(), QString::fromUtf8("Lesung &speichern…"));
    EXPECT_EQ(main.LesungSpeichern1()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(main.LesungOeffnen1()->text(), QString::fromUtf8("Lesung ö&ffnen…"));
    EXPECT_EQ(main.LesungOeffnen1()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The captions stay German in every language, as the other menus' do.
    main.loadLang("fr");
    EXPECT_EQ(main.Datei1()->title(), QStringLiteral("&Datei"));
    EXPECT_FALSE(main.LesungSpeichern1()->isEnabled()) << "nothing read, nothing to save";
    demo.ReadCard();
    EXPECT_TRUE(main.LesungSpeichern1()->isEnabled());
}

// The card's read saved with every booked month's report, each asked once
// (one selected before the save is not asked again), then opened with no
// card anywhere: the same nodes and panels.
TEST(ReadFile, SavedFromTheCardOpensWithTheSameTreeAndPanels) {
    QTemporaryDir folder;
    DemoCardRun demo;
    demo.ReadCard();
    TMainForm& main = demo.main;
    const int months = BookedMonths(main);
    ASSERT_GT(months, 1);
    const auto asked = [&main] {
        return ReportCommands(KeptRead(main.Session().Card().Record(), Language::German, "vennik"));
    };
    // The read's own report command (the month summary) is no month's.
    const int read = asked();
    main.QOR_Elements()->expandAll();
    main.QOR_Elements()->setCurrentItem(NodeAt(*main.QOR_Elements(), MonthsNode + 1));
    ASSERT_EQ(asked(), read + 1);
    AnswerFileDialog(folder.path(), QStringLiteral("demo.vennik"));
    main.LesungSpeichern1()->trigger();
    const QString path = folder.filePath(QStringLiteral("demo.vennik"));
    const OpenedReadFile opened = ReadFileAt(path);
    ASSERT_TRUE(opened.read) << RefusalText(opened.refusal.value_or(ReadFileRefusal{}),
                                            Language::English);
    EXPECT_EQ(ReportCommands(*opened.read), read + months) << "each month once";
    EXPECT_EQ(opened.read->program, "vennik");
    EXPECT_EQ(opened.read->reader, "Virtual PCD 00 00");
    const std::vector<std::string> fromCard = ShownTexts(main);

    DemoCardRun empty(false);
    Prompted prompted(empty.main);
    ASSERT_TRUE(empty.main.OpenReadFile(path));
    EXPECT_TRUE(prompted.messages.empty());
    EXPECT_EQ(ShownTexts(empty.main), fromCard);
    EXPECT_EQ(empty.main.windowTitle(), QString::fromUtf8("Vennik — demo.vennik"));
    EXPECT_TRUE(empty.main.SavedReadLabel()->isVisibleTo(&empty.main));
    EXPECT_FALSE(empty.main.TaxIdLabel()->isVisibleTo(&empty.main));
    // The card monitor logged the replayed exchange.
    EXPECT_NE(empty.run.windows->MonForm().LogFileText().find("80 42"), std::string::npos);
}

// Saving while a file is shown writes that read again, its time of reading
// and its exchange as the file kept them.
TEST(ReadFile, SavingAFileShownWritesTheSameRead) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    DemoCardRun empty(false);
    ASSERT_TRUE(empty.main.OpenReadFile(saved.path));
    AnswerFileDialog(folder.path(), QStringLiteral("again.vennik"));
    empty.main.LesungSpeichern1()->trigger();
    QFile first(saved.path);
    QFile second(folder.filePath(QStringLiteral("again.vennik")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), first.readAll());
}

TEST(ReadFile, SuggestsSerialAndDayInTheFolderLastUsed) {
    QTemporaryDir folder;
    DemoCardRun demo;
    demo.ReadCard();
    const std::optional<SavedRead> read = demo.main.ReadToSave();
    ASSERT_TRUE(read);
    const QString expected = ShownText(demo.main.View().Data().SerialNumber) + QLatin1Char('-') +
                             read->readAt.toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(".vennik");
    EXPECT_EQ(SuggestedReadFileName(demo.main.View().Data().SerialNumber, *read), expected);
    AnswerFileDialog(folder.path(), QStringLiteral("one.vennik"));
    demo.main.LesungSpeichern1()->trigger();
    EXPECT_EQ(QDir(demo.main.ReadSaveDialog().directory()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
    EXPECT_EQ(QDir(demo.main.ReadOpenDialog().directory()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
}

// On a full disk the file saved before stays byte for byte (after the
// overwrite question), and the message names the file and the reason.
TEST(ReadFile, AFullDiskKeepsTheOldFileAndSaysWhy) {
    const FullDisk disk;
    if (!disk.SkipReason().isEmpty()) {
        GTEST_SKIP() << disk.SkipReason().toStdString();
    }
    const std::string old(3000, 'o');
    ASSERT_TRUE(disk.Put("full.vennik", old));
    ASSERT_TRUE(disk.Fill());
    DemoCardRun demo;
    demo.ReadCard();
    Prompted prompted(demo.main);
    AnswerFileDialog(disk.FilePath(QString()), QStringLiteral("full.vennik"), [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question->button(QMessageBox::Yes)->click();
        }
    });
    demo.main.LesungSpeichern1()->trigger();
    QFile kept(disk.FilePath(QStringLiteral("full.vennik")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), old);
    ASSERT_EQ(prompted.messages.size(), 1U);
    const std::string& message = prompted.messages.front();
    EXPECT_NE(message.find(QDir::toNativeSeparators(disk.FilePath("full.vennik")).toStdString()),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(qt_error_string(ENOSPC).toStdString()), std::string::npos) << message;
}

// Cancel in the months' fetch, or the card pulled in it: no file, and why.
TEST(ReadFile, AFetchThatDoesNotCompleteWritesNoFile) {
    const struct {
        const char* name;
        bool pull;
        QString (*why)(const KeptReadTexts&);
    } cases[] = {
        {"cancelled", false, [](const KeptReadTexts& t) { return t.cancelled; }},
        {"card pulled", true, [](const KeptReadTexts& t) { return t.cardGone; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoCardRun demo;
        demo.ReadCard();
        Prompted prompted(demo.main);
        const bool pull = c.pull;
        ConnectorDouble& connector = *demo.run.connector;
        QTimer::singleShot(0, [pull, &connector] {
            if (pull) {
                connector.PullCard();
            } else if (auto* progress =
                           qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                progress->cancel();
            }
        });
        EXPECT_FALSE(demo.main.ReadToSave());
        ASSERT_EQ(prompted.messages.size(), 1U);
        EXPECT_EQ(QString::fromStdString(prompted.messages.front()),
                  c.why(KeptReadTextsIn(Language::German)));
    }
}

// The file argument is the one naming an existing file, its path as the
// system gave it; "en" and "fr" in it choose no language, and -M works
// before or after it.
TEST(ReadFile, CommandLineFileBesideTheMonitorSwitchAndLanguages) {
    QTemporaryDir base;
    const QString folder = base.filePath(QString::fromUtf8("Lesungen fr/Ключ 東京"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = QString::fromUtf8("en-fr-ünd-ключ.vennik");
    const SavedDemoRead saved = SaveDemoRead(folder, name);
    ASSERT_TRUE(QFileInfo(saved.path).isFile());

    const struct {
        QStringList raw;
        std::vector<std::string> arguments;
        bool monitor;
        Language language;
    } cases[] = {
        {{saved.path}, {}, false, Language::German},
        {{QStringLiteral("-M"), saved.path}, {"-M"}, true, Language::German},
        {{saved.path, QStringLiteral("-M")}, {"-M"}, true, Language::German},
        // Today's rule for the other arguments: "french" holds "en".
        {{QStringLiteral("-M"), saved.path, QStringLiteral("french")},
         {"-M", "french"},
         true,
         Language::English},
        {{QStringLiteral("fr"), saved.path}, {"fr"}, false, Language::French},
    };
    const LocaleScope locale("de_DE.UTF-8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw.join(QLatin1Char(' ')).toStdString());
        const ProgramArguments split = SplitProgramArguments(c.raw);
        EXPECT_EQ(split.readFile, saved.path);
        EXPECT_EQ(split.arguments, c.arguments);

        DemoCardRun run(false, split.arguments, split.readFile);
        run.main.Timer1Timer();
        ASSERT_NE(run.main.ShownFile(), nullptr);
        EXPECT_EQ(run.main.ShownFile()->Path(), QFileInfo(saved.path).absoluteFilePath());
        EXPECT_EQ(run.main.windowTitle(), QString::fromUtf8("Vennik — ") + name);
        EXPECT_EQ(run.main.KartenMonitor1()->isChecked(), c.monitor);
        EXPECT_EQ(run.main.Session().CurrentLanguage(), c.language);
        if (c.language == Language::German) {
            EXPECT_EQ(ShownTexts(run.main), saved.texts);
        }
    }
    // Arguments that name no file stay arguments.
    EXPECT_EQ(SplitProgramArguments({QStringLiteral("en"), base.filePath("none.vennik")}).arguments,
              (std::vector<std::string>{"en", Cp1252(base.filePath("none.vennik").toStdString())}));
}

// A refused file: a message naming the file and the check it failed;
// nothing of it shown, the card's view as it was.
TEST(ReadFile, ARefusedFileShowsItsLineAndNothingOfIt) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    QFile file(saved.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QByteArray changed = bytes;
    changed.replace("\"Virtual PCD 00 00\"", "\"Virtual PCD 00 01\"");
    ASSERT_NE(changed, bytes);
    const struct {
        const char* name;
        QByteArray content;
        ReadFileCheck check;
    } cases[] = {
        {"not JSON", bytes.left(bytes.size() / 2), ReadFileCheck::Json},
        {"changed", changed, ReadFileCheck::Digest},
        {"empty", QByteArray(), ReadFileCheck::Json},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8("bad ö.vennik"));
        QFile bad(path);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(c.content);
        bad.close();
        const OpenedReadFile opened = ReadFileOf(c.content);
        ASSERT_TRUE(opened.refusal);
        EXPECT_EQ(opened.refusal->check, c.check);

        DemoCardRun demo;
        demo.ReadCard();
        Prompted prompted(demo.main);
        const std::vector<std::string> before = ShownTexts(demo.main);
        const QString label = demo.main.TaxIdLabel()->FullText();
        EXPECT_FALSE(demo.main.OpenReadFile(path));
        ASSERT_EQ(prompted.messages.size(), 1U);
        EXPECT_EQ(prompted.messages.front(),
                  QDir::toNativeSeparators(path).toStdString() + "\n" +
                      Utf8FromCp1252(RefusalText(*opened.refusal, Language::German)));
        EXPECT_EQ(demo.main.ShownFile(), nullptr);
        EXPECT_EQ(demo.main.windowTitle(), QStringLiteral("Vennik"));
        EXPECT_EQ(ShownTexts(demo.main), before);
        EXPECT_EQ(demo.main.TaxIdLabel()->FullText(), label);
        EXPECT_FALSE(demo.main.SavedReadLabel()->isVisibleTo(&demo.main));
    }
}

// A file edited by hand (its digest made anew) that lacks a month's report
// opens; selecting that month says once which command it holds no answer to.
TEST(ReadFile, AMonthReportTheFileLacksIsNamedOnce) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    OpenedReadFile opened = ReadFileAt(saved.path);
    ASSERT_TRUE(opened.read);
    std::vector<RecordedExchange>& exchanges = opened.read->exchanges;
    const auto last = std::find_if(exchanges.rbegin(), exchanges.rend(), [](const auto& e) {
        return !e.own && e.command.size() > 1 && e.command[0] == 0x80 && e.command[1] == 0x42;
    });
    ASSERT_NE(last, exchanges.rend());
    const Bytes lacking = last->command;
    exchanges.erase(std::next(last).base());
    const QString path = folder.filePath(QStringLiteral("edited.vennik"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ReadFileBytes(*opened.read));
    file.close();

    DemoCardRun run(false);
    Prompted prompted(run.main);
    ASSERT_TRUE(run.main.OpenReadFile(path));
    ShownTexts(run.main);
    ShownTexts(run.main);
    ASSERT_EQ(prompted.messages.size(), 1U);
    const std::string message = prompted.messages.front();
    EXPECT_NE(
        message.find(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString()),
        std::string::npos);
    EXPECT_NE(message.find(Utf8FromCp1252(RefusalText({ReadFileCheck::Replay,
                                                       BytesToHexText(std::string(lacking.begin(),
                                                                                  lacking.end()))},
                                                      Language::German))
                               .substr(0, 40)),
              std::string::npos)
        << message;
}

// The line under the picture: two lines in the room of about 186 x 36,
// cut with the sign, the whole text as tool tip and name.
TEST(ReadFile, TheLineUnderThePictureNamesTheReadOnTwoLines) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    for (const char* code : {"de", "fr", "uk"}) {
        SCOPED_TRACE(code);
        DemoCardRun run(false);
        run.main.loadLang(code);
        ASSERT_TRUE(run.main.OpenReadFile(saved.path));
        const ElidedLabel& label = *run.main.SavedReadLabel();
        const SavedRead& read = run.main.ShownFile()->Read();
        const QString whole = SavedReadCaption(read, LanguageOfCode(code));
        EXPECT_TRUE(whole.contains(QStringLiteral("Virtual PCD 00 00")));
        EXPECT_TRUE(whole.contains(read.readAt.toString(QStringLiteral("HH:mm:ss"))));
        EXPECT_EQ(label.FullText(), whole);
        EXPECT_EQ(label.toolTip(), whole);
        EXPECT_EQ(label.accessibleName(), whole);
        EXPECT_EQ(label.geometry(), QRect(466, 262, 186, 36));
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        const QFontMetrics metrics(label.font());
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), label.contentsRect().width())
                << line.toStdString();
        }
        EXPECT_LE(2 * metrics.lineSpacing(), label.height());
        EXPECT_EQ(label.Elided(), lines.back().endsWith(QChar(0x2026)));
        QString shown = lines.join(QLatin1Char(' '));
        if (label.Elided()) {
            shown.chop(1);
        }
        EXPECT_TRUE(whole.startsWith(shown)) << shown.toStdString();
    }
}

// A file dropped on the window opens as from the menu.
TEST(ReadFile, ADroppedFileOpens) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    DemoCardRun run(false);
    run.main.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(saved.path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.main, &drop);
    ASSERT_NE(run.main.ShownFile(), nullptr);
    EXPECT_EQ(ShownTexts(run.main), saved.texts);
}

// The card comes back over a file: one put in is read, replacing the file;
// one pulled changes nothing on the screen; F5 reads the card in the reader.
TEST(ReadFile, TheCardReplacesAFileWhenPutInOrReadAgain) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    DemoCardRun demo;
    demo.ReadCard();
    TMainForm& main = demo.main;
    ASSERT_TRUE(main.OpenReadFile(saved.path));
    const std::vector<std::string> fileTexts = ShownTexts(main);

    // Pulled: the monitor logs it, the window shows the file as before.
    demo.run.connector->PullCard();
    EXPECT_NE(main.ShownFile(), nullptr);
    const TCardRemErr* notice = demo.run.windows->Dialogs().cardRemErr.IfMade();
    EXPECT_FALSE(notice != nullptr && notice->isVisible());
    EXPECT_EQ(ShownTexts(main), fileTexts);
    EXPECT_NE(demo.run.windows->MonForm().LogFileText().rfind("Karte gezogen"), std::string::npos);

    // Put in: read as always, the file's view gone.
    demo.run.connector->InsertCard(DemoCard(DemoVirtualCard()));
    ASSERT_TRUE(WaitUntil([&main] { return main.ShownFile() == nullptr; }));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vennik"));
    EXPECT_TRUE(main.TaxIdLabel()->isVisibleTo(&main));
    EXPECT_FALSE(main.SavedReadLabel()->isVisibleTo(&main));
    ASSERT_TRUE(WaitUntil(
        [&main] { return !main.Session().Reading() && main.View().Tree().Count() > MonthsNode; }));

    // F5 from a file's view reads the card in the reader.
    ASSERT_TRUE(main.OpenReadFile(saved.path));
    main.NeuEinlesen1()->trigger();
    EXPECT_EQ(main.ShownFile(), nullptr);
    ASSERT_TRUE(WaitUntil(
        [&main] { return !main.Session().Reading() && main.View().Tree().Count() > MonthsNode; }));
    EXPECT_EQ(ShownTexts(main), saved.texts);
}

// The certificate commands work from the file as from the card; a
// certificate window open on the card's view closes when a file is shown.
TEST(ReadFile, TheCertificateCommandsWorkFromTheFile) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    DemoCardRun demo;
    demo.ReadCard();
    TMainForm& main = demo.main;
    const std::string certificate = main.View().CertificateBytes();
    ASSERT_FALSE(certificate.empty());
    main.Anzeigen1()->trigger();
    CertificateWindow* window = demo.run.windows->Certificate().Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());

    ASSERT_TRUE(main.OpenReadFile(saved.path));
    EXPECT_FALSE(window->isVisible()) << "the card's certificate went from the screen";
    EXPECT_TRUE(main.Zertifikat1()->menuAction()->isVisible());
    EXPECT_EQ(main.View().CertificateBytes(), certificate);
    main.Anzeigen1()->trigger();
    EXPECT_TRUE(window->isVisible());
    // Back to the card, the file's window closes too.
    main.ShowCardView();
    EXPECT_FALSE(window->isVisible());
}

// The month overview follows what is shown: from a file its months and a
// record that names the file and its digest; back to the card, the card's.
TEST(ReadFile, TheMonthOverviewFollowsTheViewShown) {
    QTemporaryDir folder;
    const SavedDemoRead saved = SaveDemoRead(folder.path());
    DemoCardRun demo;
    demo.ReadCard();
    TMainForm& main = demo.main;
    MonthOverviewWindow& overview = *main.MonthOverview();
    overview.Open();
    ASSERT_FALSE(overview.Reports().empty());
    EXPECT_TRUE(overview.Record().identity.size() > 0);
    const int cardRows = static_cast<int>(overview.Reports().size());

    ASSERT_TRUE(main.OpenReadFile(saved.path));
    ASSERT_EQ(static_cast<int>(overview.Reports().size()), cardRows) << "fetched from the file";
    const AuditRecord record = overview.Record();
    const auto named =
        std::find_if(record.identity.begin(), record.identity.end(),
                     [](const auto& pair) { return pair.second.endsWith("demo.vennik"); });
    ASSERT_NE(named, record.identity.end());
    const auto digest = std::find_if(record.identity.begin(), record.identity.end(),
                                     [](const auto& pair) { return pair.first == "SHA-256"; });
    ASSERT_NE(digest, record.identity.end());
    EXPECT_EQ(digest->second, QString::fromLatin1(main.ShownFile()->Digest()));

    main.ShowCardView();
    EXPECT_TRUE(overview.Reports().empty()) << "the file's months went with it";
}
} // namespace
