// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/overview/MonthOverviewWindow.h"

#include "app/desktop/FileDialog.h"
#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessKeyCaption.h"
#include "app/look/AccessibleNames.h"
#include "app/look/ShownText.h"
#include "app/overview/OverviewModuleLoader.h"
#include "data/certificate/CertificateDetails.h"
#include "data/export/CsvExport.h"
#include "data/export/MonthReportsJson.h"
#include "data/keep/SavedRead.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/record/RecordModuleLoader.h"
#include "data/store/FileWriting.h"
#include "data/tree/ElementTree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// Fetches the reports of a card's booked months and shows those of a chosen period as table, chart
// and notes, to be exported, printed or saved as PDF. Open leads to Fetch, which fills reports_
// and the period boxes; ShowOverview builds the display from these two and runs again when a box
// changes, without a new fetch. Events are processed inside a fetch, so fetching_ keeps other
// paths from cutting into it. cardsGone_ counts the losses of card data, by which a command
// waiting on a dialog learns that its card went.
QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

// Whether widget is the print preview or a dialog it opened.
bool InPrintPreview(const QWidget* widget) {
    // Starts at widget itself and climbs its parents, so a print dialog opened from the preview is
    // found through the preview above it.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->inherits("QPrintPreviewDialog")) {
            return true;
        }
    }
    return false;
}

// The export dialog's filters, in the order of the texts' exportFilter.
constexpr qsizetype JsonFilter = 1;
// Index 0 has no name here: whatever is neither of these two is handled as CSV.
constexpr qsizetype FolderFilter = 2;

// A button's caption as the title of the window it opens.
QString WithoutAccessKey(QString caption) {
    // Takes out every "&", so "&Schließen" becomes "Schließen".
    return caption.remove(QLatin1Char('&'));
}
} // namespace

// tree is disabled while a fetch runs; nullptr leaves that out. The session is kept as a pointer
// because Follow can exchange it later.
MonthOverviewWindow::MonthOverviewWindow(CardSession& session, QWidget* parent, QWidget* tree)
    : QWidget(parent, Qt::Window), session_(&session), tree_(tree), fetchLabel_(new QLabel(this)),
      progress_(new QProgressBar(this)), cancel_(new QPushButton(this)),
      fromLabel_(new QLabel(this)), from_(new QComboBox(this)), toLabel_(new QLabel(this)),
      to_(new QComboBox(this)), table_(new QTableWidget(this)), chart_(NewTurnoverChart(this)),
      notes_(new QLabel(this)), export_(new QPushButton(this)), print_(new QPushButton(this)),
      savePdf_(new QPushButton(this)) {
    setObjectName(QStringLiteral("MonthOverview"));
    InstallAccessibleRoles();
    fetchLabel_->setObjectName(QStringLiteral("Fetching"));
    progress_->setObjectName(QStringLiteral("Progress"));
    cancel_->setObjectName(QStringLiteral("Cancel"));
    from_->setObjectName(QStringLiteral("From"));
    to_->setObjectName(QStringLiteral("To"));
    table_->setObjectName(QStringLiteral("Months"));
    chart_->setObjectName(QStringLiteral("Chart"));
    // Small enough that on a laptop at 200 % (384 logical pixels high) the
    // window fits with rows of the table and the amounts line; where there
    // is room the layout gives it its share of the height.
    chart_->setMinimumHeight(120);
    notes_->setObjectName(QStringLiteral("Notes"));
    export_->setObjectName(QStringLiteral("Export"));
    print_->setObjectName(QStringLiteral("Print"));
    savePdf_->setObjectName(QStringLiteral("SavePdf"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_->setTextFormat(Qt::PlainText);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys walk the cells; Tab goes on to the chart instead of
    // keeping the keyboard in the table.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    fromLabel_->setBuddy(from_);
    toLabel_->setBuddy(to_);
    for (QWidget* control : std::initializer_list<QWidget*>{fromLabel_, toLabel_, cancel_, export_,
                                                            print_, savePdf_}) {
        MeasureCaptionAsDrawn(*control);
    }

    auto* fetchRow = new QHBoxLayout;
    fetchRow->addWidget(fetchLabel_);
    fetchRow->addWidget(progress_, 1);
    fetchRow->addWidget(cancel_);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(fromLabel_);
    periodRow->addWidget(from_);
    periodRow->addWidget(toLabel_);
    periodRow->addWidget(to_);
    periodRow->addStretch(1);
    periodRow->addWidget(export_);
    periodRow->addWidget(print_);
    periodRow->addWidget(savePdf_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fetchRow);
    layout->addLayout(periodRow);
    layout->addWidget(table_, 3);
    layout->addWidget(chart_, 2);
    layout->addWidget(notes_);

    // Only after the widgets are built and laid out: Follow ends in CardGone, which empties the
    // table, chart, notes and boxes.
    Follow(session);
    // The click only sets a flag, and Fetch clears it again at its start.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    const auto periodChanged = [this] {
        // During a fetch reports_ is empty, so an overview built then would show nothing and wipe
        // the progress text.
        if (!fetching_) {
            ShowOverview();
        }
    };
    connect(from_, &QComboBox::currentIndexChanged, this, periodChanged);
    connect(to_, &QComboBox::currentIndexChanged, this, periodChanged);
    connect(export_, &QPushButton::clicked, this, [this] { Export(); });
    connect(print_, &QPushButton::clicked, this, [this] { RecordCommand([this] { Print(); }); });
    connect(savePdf_, &QPushButton::clicked, this,
            [this] { RecordCommand([this] { SavePdf(); }); });
    // Along the rows as they show, the period and its commands before the
    // table and chart they act on.
    setTabOrder(cancel_, from_);
    setTabOrder(from_, to_);
    setTabOrder(to_, export_);
    setTabOrder(export_, print_);
    setTabOrder(print_, savePdf_);
    setTabOrder(savePdf_, table_);
    setTabOrder(table_, chart_);
    // The main window's "Monatsübersicht" and "Karte neu einlesen" keys fetch
    // the months anew here, where the main window's menu cannot hear them.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_F5)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { Open(); });
    }
    // Escape and Ctrl+W close the window as its close box does; inside a
    // fetch Escape is "Abbrechen" instead, and the window stays.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (fetching_) {
            cancel_->click();
        } else {
            close();
        }
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            [this] { close(); });
    // Hidden explicitly, these two stay hidden when the window is shown, until Fetch shows them.
    progress_->hide();
    cancel_->hide();
    resize(1100, 720);
}

// Sets the fixed captions and names. The table's cells, the notes and the chart's description are
// worded by ShowOverview, so after a change of language they need that call as well.
void MonthOverviewWindow::ApplyLanguage() {
    const OverviewTexts texts = OverviewTextsIn(session_->CurrentLanguage());
    setWindowTitle(texts.title);
    cancel_->setText(texts.cancel);
    fromLabel_->setText(texts.from);
    toLabel_->setText(texts.to);
    export_->setText(texts.exportFile);
    print_->setText(texts.print);
    savePdf_->setText(texts.savePdf);
    table_->setAccessibleName(texts.tableName);
    table_->setAccessibleDescription(texts.tableDescription);
    chart_->setAccessibleName(texts.chartName);
}

void MonthOverviewWindow::Open() {
    // Inside a running fetch or read, a fetch of its own would send its
    // commands between theirs.
    if (fetching_ || session_->Reading()) {
        return;
    }
    // On each opening, since the session's language may have changed since the last one.
    ApplyLanguage();
    // Fetched again, it stays where it is.
    ShowOverParent(this);
    // After the window is shown, because the progress bar and the Cancel button of the fetch are
    // in it.
    Fetch();
}

// Moves the window to another session. A file with a name marks a session replayed from that file,
// which Identity and Record then state; an empty one stands for a card.
void MonthOverviewWindow::Follow(CardSession& session, ReadFileSource file) {
    // The former session's signals go first, or both sessions would empty and refill the window.
    disconnect(replaced_);
    disconnect(finished_);
    session_ = &session;
    file_ = std::move(file);
    replaced_ = connect(session_, &CardSession::DataReplaced, this, &MonthOverviewWindow::CardGone);
    finished_ = connect(session_, &CardSession::ReadFinished, this, [this](bool complete) {
        if (complete) {
            CardRead();
        }
    });
    // What is shown belongs to the former session, so it goes as if its card had been pulled, and
    // a command still waiting on a dialog is refused.
    CardGone();
}

// A hidden window fetches nothing; its next Open does.
void MonthOverviewWindow::CardRead() {
    // A card without booked months has nothing to fetch.
    if (isVisible() && session_->View().Tree().Count() > MonthsNode + 1) {
        Open();
    }
}

void MonthOverviewWindow::CardGone() {
    cardGone_ = true;
    // Unlike cardGone_, which the next Fetch sets back to false, the count is never reset, so a
    // loss stays noticeable even after another card has been fetched.
    ++cardsGone_;
    // The print preview shows the record of the card that went: it closes,
    // with the print dialog it may have open. A file dialog stays, and its
    // command refuses once it is answered.
    for (QDialog* dialog : findChildren<QDialog*>()) {
        if (dialog->isVisible() && InPrintPreview(dialog)) {
            dialog->reject();
        }
    }
    // Inside a fetch the flag is enough: reports_ is empty already, and Fetch words the reason
    // once FetchBookedMonths returns.
    if (!fetching_) {
        reports_.clear();
        // A hidden window gets no reason, so it does not open later with an old message.
        ShowEmpty(isVisible() ? OverviewTextsIn(session_->CurrentLanguage()).cardGone : QString());
    }
}

// Runs to its end within the call, with the window kept alive by the events processed in between.
// Old reports go first, so a fetch that fails or is cancelled leaves an empty window and not the
// months of an earlier card.
void MonthOverviewWindow::Fetch() {
    reports_.clear();
    cancelled_ = false;
    cardGone_ = false;
    ShowEmpty(QString());
    fetching_ = true;
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    fetchLabel_->show();
    if (tree_ != nullptr) {
        // A node selected during the fetch would send its own command between the fetch's.
        tree_->setEnabled(false);
    }
    // Both ways out need this: were fetching_ left true after an exception, Open would refuse from
    // then on and the tree would stay disabled.
    const auto done = [this] {
        fetching_ = false;
        progress_->hide();
        cancel_->hide();
        if (tree_ != nullptr) {
            tree_->setEnabled(true);
        }
    };
    MonthFetch fetch;
    try {
        // The window passes itself as the fetch's progress display.
        fetch = FetchBookedMonths(*session_, *this);
    } catch (...) {
        done();
        ShowEmpty(QString());
        throw;
    }
    done();
    const OverviewTexts texts = OverviewTextsIn(session_->CurrentLanguage());
    if (!fetch.complete) {
        // The first reason that holds is told. With both cardGone_ and unanswered set, the user
        // reads that the card is gone; "cancelled" is what remains when none of the others
        // applies.
        ShowEmpty(!fetch.serviceFailure.empty()
                      ? texts.serviceGone.arg(QString::fromStdString(fetch.serviceFailure))
                  : cardGone_        ? texts.cardGone
                  : fetch.unanswered ? texts.noAnswer
                                     : texts.cancelled);
        return;
    }
    // Reached by a complete fetch only, so reports_ holds all the months fetched or none.
    reports_ = std::move(fetch.reports);
    fetchedAt_ = QDateTime::currentDateTime();
    fetchLabel_->clear();
    // Before ShowOverview, which reads the period from the boxes. The boxes are filled with their
    // signals blocked, so the overview has to be called for here.
    FillPeriodBoxes();
    ShowOverview();
}

void MonthOverviewWindow::ShowFetching(const std::string& month, int done, int count) {
    // The range ends at count, so the bar is full when done reaches it: 3 of 12 months stand at a
    // quarter.
    progress_->setRange(0, count);
    progress_->setValue(done);
    fetchLabel_->setText(FetchingText(month, done, count, session_->CurrentLanguage()));
}

void MonthOverviewWindow::ProcessPendingEvents() {
    // Handles whatever is waiting, not just a click on Cancel: keys, a new period or the loss of
    // the card can arrive here, in the middle of Fetch. That is why Open, the period boxes and
    // CardGone look at fetching_.
    QCoreApplication::processEvents();
}

void MonthOverviewWindow::FillPeriodBoxes() {
    // Clearing and filling would otherwise report index changes and build overviews from
    // half-filled boxes.
    const QSignalBlocker blockFrom(from_);
    const QSignalBlocker blockTo(to_);
    from_->clear();
    to_->clear();
    for (const BookedMonthReport& month : reports_) {
        from_->addItem(QString::fromStdString(month.month));
        to_->addItem(QString::fromStdString(month.month));
    }
    from_->setCurrentIndex(0);
    // From the first to the last report, so the whole span shows at first: with 12 reports,
    // indices 0 and 11. Without reports this is -1, no selection.
    to_->setCurrentIndex(to_->count() - 1);
}

// Read from the boxes at each call and stored nowhere, so display, export and record follow the
// same choice.
MonthPeriod MonthOverviewWindow::Period() const {
    return {MonthCount(from_->currentText().toStdString()),
            MonthCount(to_->currentText().toStdString())};
}

// Empties the display, shows why in the fetch line and disables the commands until ShowOverview
// has something to show. With withoutMonths false the boxes keep their months, so that a user who
// chose an inverted period can correct it.
void MonthOverviewWindow::ShowEmpty(const QString& why, bool withoutMonths) {
    overview_ = {};
    if (withoutMonths) {
        const QSignalBlocker blockFrom(from_);
        const QSignalBlocker blockTo(to_);
        from_->clear();
        to_->clear();
        from_->setEnabled(false);
        to_->setEnabled(false);
    }
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    fetchLabel_->setText(why);
    notes_->clear();
    ShowTurnoverChart(*chart_, {}, QString());
    chart_->setAccessibleDescription(QString());
    export_->setEnabled(false);
    print_->setEnabled(false);
    savePdf_->setEnabled(false);
}

CardCurrency MonthOverviewWindow::Currency() const {
    // The first report's currency stands for all of them; without reports the card's own code is
    // used.
    return CurrencyOfCode(reports_.empty() ? session_->View().Data().CurrencyCode
                                           : reports_.front().currencyCode);
}

void MonthOverviewWindow::ShowOverview() {
    // A first month after the last is no period: refused as vennik-dump
    // refuses it, not shown as a period of zeros.
    if (Period().Inverted()) {
        ShowEmpty(OverviewTextsIn(session_->CurrentLanguage()).periodInverted, false);
        return;
    }
    // A refusal of the period chosen before may still stand here.
    fetchLabel_->clear();
    overview_ = BuildMonthOverview(reports_, Period());
    const CardCurrency currency = Currency();
    const OverviewTable texts =
        OverviewTableTexts(overview_, currency, session_->CurrentLanguage());
    const int columns = static_cast<int>(overview_.columns.size());
    table_->clear();
    table_->setColumnCount(static_cast<int>(texts.head.size()));
    // One more row for the totals: 5 rows of text make 6, with the totals at index 5.
    table_->setRowCount(static_cast<int>(texts.rows.size()) + 1);
    table_->setHorizontalHeaderLabels(texts.head);
    for (int row = 0; row < static_cast<int>(texts.rows.size()); ++row) {
        const QStringList& cells = texts.rows[row];
        for (int column = 0; column < cells.size(); ++column) {
            // Column 0 heads the row, and the overview's figures follow it. With 3 overview
            // columns, cells 1 to 3 are aligned right, while cell 0 and any from 4 on stay left.
            const bool figure = column > 0 && column <= columns;
            table_->setItem(row, column, Cell(cells[column], figure));
        }
        // A refused row has a text in cell 1 in place of figures, so it is aligned left and spread
        // over all figure columns. With a single column there is nothing to join, and a span of
        // one cell is not set.
        if (overview_.rows[static_cast<std::size_t>(row)].refused && columns > 0) {
            table_->item(row, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (columns > 1) {
                table_->setSpan(row, 1, 1, columns);
            }
        }
    }
    const int totals = static_cast<int>(texts.rows.size());
    for (int column = 0; column < texts.totals.size(); ++column) {
        QTableWidgetItem* item = Cell(texts.totals[column], column > 0 && column <= columns);
        // font() returns a copy, so the bold one has to be set back on the item.
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        table_->setItem(totals, column, item);
    }
    table_->resizeColumnsToContents();
    ShowTurnoverChart(*chart_, BuildTurnoverChart(overview_, currency),
                      QString::fromStdString(currency.isoCode));
    // A screen reader cannot see the bars: it reads them as text.
    chart_->setAccessibleDescription(
        ChartSummary(overview_, currency, session_->CurrentLanguage()));
    notes_->setText(texts.notes.join(QLatin1Char('\n')));
    export_->setEnabled(true);
    print_->setEnabled(true);
    savePdf_->setEnabled(true);
    // ShowEmpty disabled the boxes at the start of the fetch.
    from_->setEnabled(true);
    to_->setEnabled(true);
}

// The months an export holds, chosen by the same period the overview is built from. Record takes
// the other way: it passes on all reports together with the period.
std::vector<BookedMonthReport> MonthOverviewWindow::PeriodReports() const {
    const MonthPeriod period = Period();
    std::vector<BookedMonthReport> reports;
    for (const BookedMonthReport& month : reports_) {
        if (period.Contains(month.month)) {
            reports.push_back(month);
        }
    }
    return reports;
}

ReadIdentity MonthOverviewWindow::Identity() const {
    const ExchangeRecord& record = session_->Card().Record();
    // No file name means a card in a reader, whose time of reading comes from its exchange record.
    if (file_.file.isEmpty()) {
        return IdentityOfRead(record, ReadMoment(record), "vennik");
    }
    // A read from a file was read when the file says, not when it was opened.
    return IdentityOfRead(record, file_.readAt, "vennik",
                          ReadFileIdentity{file_.file.toStdString(), file_.digest.toStdString()});
}

void MonthOverviewWindow::ExportTo(const QString& path) const {
    const CardData& data = session_->View().Data();
    const ReportingCard card{data.SerialNumber, data.TaxPayerId};
    const std::vector<BookedMonthReport> reports = PeriodReports();
    // The ending decides, in any case of letters: "a.JSON" is written as JSON, and every other
    // name as CSV with its sidecar.
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) {
        WriteWholeFile(path, MonthReportsExportJson(reports, card, Identity()));
    } else {
        WriteCsvWithSidecar(path, reports, card, Identity());
    }
}

void MonthOverviewWindow::ExportFolderTo(const QString& folder) const {
    const CardData& data = session_->View().Data();
    WriteExportFolder(folder, ExportFolderOf(PeriodReports(), {data.SerialNumber, data.TaxPayerId},
                                             data.CurrencyCode, Identity()));
}

QFileDialog& MonthOverviewWindow::ExportDialog() {
    // Made at the first export and used again after that; the pointer turns null if the dialog is
    // deleted, and a new one is made.
    if (exportDialog_.isNull()) {
        exportDialog_ = NewFileDialog(this, QFileDialog::AcceptSave, {});
        connect(exportDialog_, &QFileDialog::filterSelected, exportDialog_,
                [dialog = exportDialog_](const QString& filter) {
                    const qsizetype chosen = dialog->nameFilters().indexOf(filter);
                    // A folder gets no suffix, or the dialog would append one to the folder's
                    // name. A filter not in the list gives index -1 and so csv.
                    dialog->setDefaultSuffix(chosen == FolderFilter ? QString()
                                             : chosen == JsonFilter ? QStringLiteral("json")
                                                                    : QStringLiteral("csv"));
                });
    }
    return *exportDialog_;
}

void MonthOverviewWindow::Export() {
    const OverviewTexts texts = OverviewTextsIn(session_->CurrentLanguage());
    QFileDialog& dialog = ExportDialog();
    // The dialog is kept between exports and may still have the suffix of the filter chosen last,
    // so each export starts with csv again.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    WriteAskedFile(dialog, texts.exportFile, texts.exportFilter.split(QStringLiteral(";;")),
                   QStringLiteral(".csv"), [this, &dialog](const QString& path) {
                       // A folder's path has no ending to tell it by, so the filter decides here;
                       // between JSON and CSV, ExportTo decides by the name.
                       if (dialog.nameFilters().indexOf(dialog.selectedNameFilter()) ==
                           FolderFilter) {
                           ExportFolderTo(path);
                       } else {
                           ExportTo(path);
                       }
                   });
}

// Asks for a path and hands it to write, unless the dialog is cancelled or the card went while it
// was open. The name proposed is the card's serial number with suffix.
void MonthOverviewWindow::WriteAskedFile(QFileDialog& dialog, const QString& caption,
                                         const QStringList& filters, const QString& suffix,
                                         const std::function<void(const QString&)>& write) {
    dialog.setWindowTitle(WithoutAccessKey(caption));
    dialog.setNameFilters(filters);
    dialog.selectFile(ShownText(session_->View().Data().SerialNumber) + suffix);
    // Noted before exec, which processes events, so the card can go while the user is still
    // choosing.
    const unsigned shown = cardsGone_;
    // RefusedAsGone comes last because it shows a message: after a cancelled dialog there is
    // nothing to refuse.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        RefusedAsGone(shown)) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    try {
        write(path);
    } catch (const FileWriteError& error) {
        // The file that failed: the CSV's sidecar, or one in an export folder.
        ShowWriteFailure(error.Path(), error);
    }
}

// shown is the value cardsGone_ had when the command began. With 2 then and 3 now the command is
// refused, and the user is told, even if a new card's months are on display by now.
bool MonthOverviewWindow::RefusedAsGone(unsigned shown) {
    if (cardsGone_ == shown) {
        return false;
    }
    QMessageBox::warning(this, windowTitle(),
                         OverviewTextsIn(session_->CurrentLanguage()).cardGone);
    return true;
}

void MonthOverviewWindow::ShowWriteFailure(const QString& path, const FileWriteError& error) {
    QMessageBox::warning(this, windowTitle(),
                         OverviewTextsIn(session_->CurrentLanguage()).exportFailed.arg(path) +
                             QLatin1Char('\n') + error.Reason());
}

AuditRecord MonthOverviewWindow::Record() const {
    const CardData& data = session_->View().Data();
    const std::string reader = session_->Card().Connector().SelectedReader();
    const std::string& der = session_->View().CertificateBytes();
    // Without certificate bytes there is nothing to decode, and the record is built with no
    // certificate details.
    const std::optional<CertificateDetails> certificate =
        der.empty() ? std::nullopt : DecodeCertificateDetails(der);
    // All fetched months go in, not just the period's; the period is passed beside them.
    AuditRecordSource source{data, reader, fetchedAt_, certificate, reports_, Period()};
    if (!file_.file.isEmpty()) {
        // A read from a file was read when the file says, not when it was opened.
        source.readAt = file_.readAt;
        source.readFile = file_.file;
        source.readFileDigest = file_.digest;
    }
    return BuildAuditRecord(source, session_->CurrentLanguage());
}

void MonthOverviewWindow::SavePdfTo(const QString& path) const {
    WriteAuditRecordPdf(Record(), path);
}

// Runs a command from a button's click and shows its runtime error as a message, because Qt does
// not support exceptions that leave a slot.
void MonthOverviewWindow::RecordCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::runtime_error& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

// A removal while the preview is open closes it (CardGone), and no page of
// the card that went is painted after it.
void MonthOverviewWindow::Print() {
    // Built once before the preview opens, so that however often pages are painted, they show the
    // same record. The lambda below holds it by reference, so it must not be called after Print
    // returns.
    const AuditRecord record = Record();
    const unsigned shown = cardsGone_;
    PreviewPrint(this, WithoutAccessKey(OverviewTextsIn(session_->CurrentLanguage()).print),
                 QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                             QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter),
                 [this, &record, shown](QPagedPaintDevice& device, QPainter& painter) {
                     if (cardsGone_ == shown) {
                         PaintAuditRecord(record, device, painter);
                     }
                 });
    // Tells the user why the preview closed; the result is not needed, as nothing follows that
    // would have to be stopped.
    RefusedAsGone(shown);
}

QFileDialog& MonthOverviewWindow::PdfDialog() {
    if (pdfDialog_.isNull()) {
        // With a single format the suffix is fixed here and needs no change by filter, as the
        // export dialog's does.
        pdfDialog_ = NewFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("pdf"));
    }
    return *pdfDialog_;
}

void MonthOverviewWindow::SavePdf() {
    const OverviewTexts texts = OverviewTextsIn(session_->CurrentLanguage());
    // The record is built in SavePdfTo, after the path is chosen and the card has been checked.
    WriteAskedFile(PdfDialog(), texts.savePdf, {texts.pdfFilter}, QStringLiteral(".pdf"),
                   [this](const QString& path) { SavePdfTo(path); });
}
