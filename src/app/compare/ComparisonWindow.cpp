// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/compare/ComparisonWindow.h"

#include "app/desktop/FileDialog.h"
#include "app/desktop/ScreenPlacement.h"
#include "app/look/AccessKeyCaption.h"
#include "app/look/FixedColours.h"
#include "app/look/ShownText.h"
#include "card/ReaderName.h"
#include "data/compare/ComparisonTexts.h"
#include "data/record/ComparisonRecord.h"
#include "data/record/RecordModuleLoader.h"
#include "data/store/FileWriting.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
// A read without a file name came from the card and is named so; otherwise the path is shown with
// the platform's separators. The digest adds a second line only when there is one.
QString ReadText(const QString& label, const ComparedRead& read, const ComparisonTexts& texts,
                 Language language) {
    const QString origin = read.file.isEmpty() ? texts.card : QDir::toNativeSeparators(read.file);
    // arg() with several strings fills all places in one pass, so a "%2" inside a file path is not
    // mistaken for a place to fill.
    QString text = label + QStringLiteral(": ") +
                   texts.readOfAt.arg(origin, ReadTimeText(read.readAt, language),
                                      ShownReaderName(read.reader));
    if (!read.digest.isEmpty()) {
        text +=
            QLatin1Char('\n') + texts.digest + QLatin1Char(' ') + QString::fromLatin1(read.digest);
    }
    return text;
}

// The caller hands the item to the table with setItem, and the table then owns and deletes it.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaves out ItemIsEditable, so the cell itself refuses edits besides the table's own edit
    // triggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A button caption marks its access key with "&", which a window title would show literally: "Save
// &PDF" becomes "Save PDF". It removes every "&", a doubled one included.
QString WithoutAccessKey(QString caption) {
    return caption.remove(QLatin1Char('&'));
}
} // namespace

// Severity is tested before kind, so a severe finding is red whatever its kind. Green is left for
// a consistent history, and every other finding is blue.
QColor SeverityBackground(const Finding& finding) {
    if (finding.severity == FindingSeverity::Severe) {
        return {0xF6, 0xC4, 0xBE}; // a light red
    }
    if (finding.kind == FindingKind::Consistent) {
        return {0xC9, 0xEB, 0xCF}; // a light green
    }
    return {0xD5, 0xE6, 0xF7}; // a light blue
}

// The Qt::Window flag makes this a window of its own even with a parent, which still deletes it.
// Only what does not depend on the language is set up here; captions, headers and rows come with
// Show.
ComparisonWindow::ComparisonWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), olderLabel_(new QLabel(this)), newerLabel_(new QLabel(this)),
      summary_(new QLabel(this)), table_(new QTableWidget(this)), savePdf_(new QPushButton(this)),
      close_(new QPushButton(this)) {
    setObjectName(QStringLiteral("Comparison"));
    olderLabel_->setObjectName(QStringLiteral("OlderRead"));
    newerLabel_->setObjectName(QStringLiteral("NewerRead"));
    summary_->setObjectName(QStringLiteral("Summary"));
    table_->setObjectName(QStringLiteral("Findings"));
    savePdf_->setObjectName(QStringLiteral("SavePdf"));
    close_->setObjectName(QStringLiteral("Close"));
    for (QLabel* label : {olderLabel_, newerLabel_, summary_}) {
        // File paths and reader names come from outside the program; as plain text they are shown
        // as written, even where they look like markup.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
    }
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    table_->setColumnCount(5);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The arrow keys walk the cells; Tab goes on to the buttons.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Each value stays on one line, so resizeColumnsToContents in Show measures its full width.
    table_->setWordWrap(false);
    MeasureCaptionAsDrawn(*savePdf_);
    MeasureCaptionAsDrawn(*close_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(savePdf_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(olderLabel_);
    layout->addWidget(newerLabel_);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    setTabOrder(table_, savePdf_);
    setTabOrder(savePdf_, close_);

    connect(savePdf_, &QPushButton::clicked, this, [this] { SavePdf(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    // Escape and Ctrl+W close the window as its close box does.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { close(); });
    }
    resize(760, 520);
}

// Takes both reads by value and moves them into the members first, because the comparison, the
// labels and a later PDF all read them from there. It may be called again for another pair or
// language.
void ComparisonWindow::Show(ComparedRead older, ComparedRead newer, Language language) {
    older_ = std::move(older);
    newer_ = std::move(newer);
    language_ = language;
    // Kept so that the PDF record is built from the same findings as the table, without comparing
    // again.
    findings_ = CompareReads(older_, newer_);
    const ComparisonTexts texts = ComparisonTextsIn(language);
    // The newer read's currency is used for both value columns, so older amounts are written in it
    // too.
    const CardCurrency currency = CurrencyOfCode(newer_.data.CurrencyCode);
    setWindowTitle(texts.title);
    savePdf_->setText(texts.savePdf);
    close_->setText(texts.close);
    olderLabel_->setText(ReadText(texts.older, older_, texts, language));
    newerLabel_->setText(ReadText(texts.newer, newer_, texts, language));
    olderLabel_->setAccessibleName(texts.older);
    // Taken from the label after its text is set, so a screen reader gets the origin, time, reader
    // and any digest, while the name says which read it is.
    olderLabel_->setAccessibleDescription(olderLabel_->text());
    newerLabel_->setAccessibleName(texts.newer);
    newerLabel_->setAccessibleDescription(newerLabel_->text());
    summary_->setText(SummaryLine(findings_, language));
    table_->setHorizontalHeaderLabels(
        {texts.severity, texts.kind, texts.subject, texts.olderValue, texts.newerValue});
    table_->setAccessibleName(texts.findings);
    table_->setAccessibleDescription(summary_->text());
    table_->setRowCount(static_cast<int>(findings_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const Finding& finding = findings_[static_cast<std::size_t>(row)];
        auto* severity = Cell(SeverityText(finding.severity, language));
        severity->setBackground(SeverityBackground(finding));
        // The background is a fixed light colour, so the text colour is fixed as well; a dark
        // palette's light text would be hard to read on it.
        severity->setForeground(FixedTextColour());
        table_->setItem(row, 0, severity);
        if (finding.kind == FindingKind::Consistent) {
            // The one line of a history that holds spans the row.
            table_->setItem(row, 1, Cell(FindingLine(finding, currency, language)));
            // One row high and four columns wide from column 1, so the text covers columns 1 to 4
            // and the severity keeps column 0.
            table_->setSpan(row, 1, 1, 4);
            continue;
        }
        table_->setItem(row, 1, Cell(KindText(finding.kind, language)));
        table_->setItem(row, 2, Cell(SubjectText(finding, language)));
        table_->setItem(row, 3, Cell(ValueText(finding, finding.older, currency, language)));
        table_->setItem(row, 4, Cell(ValueText(finding, finding.newer, currency, language)));
    }
    // Must follow the filling of the cells, whose contents it measures, and come before the widths
    // are added up below.
    table_->resizeColumnsToContents();
    // The keys start on the first finding without selecting it: a selected
    // row would hide its severity's colour.
    if (table_->rowCount() > 0) {
        table_->selectionModel()->setCurrentIndex(table_->model()->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
    }
    // As wide as the findings need, as far as the screen allows.
    int columns = 0;
    for (int column = 0; column < table_->columnCount(); ++column) {
        columns += table_->columnWidth(column);
    }
    const QMargins margins = layout()->contentsMargins();
    // Only ever widens: with columns of 900, a frame of 1 and margins of 11 on each side and a bar
    // of 15, the need is 900 + 2 + 22 + 15 = 939, so a width of 760 grows to 939. Columns of 500
    // need 539 and leave it at 760. The scroll bar's width is counted whether or not the bar
    // shows.
    resize(std::max(width(), columns + 2 * table_->frameWidth() + margins.left() + margins.right() +
                                 table_->verticalScrollBar()->sizeHint().width()),
           height());
    ShowOverParent(this);
    // Lets the arrow keys walk the findings at once, without a click or Tab first.
    table_->setFocus();
}

// Built anew on each call from what the last Show stored, its language included, so the record
// follows the window.
AuditRecord ComparisonWindow::Record() const {
    return BuildComparisonRecord(older_, newer_, findings_, language_);
}

// Errors pass through to the caller; SavePdf turns them into messages.
void ComparisonWindow::SavePdfTo(const QString& path) const {
    WriteAuditRecordPdf(Record(), path);
}

QFileDialog& ComparisonWindow::PdfDialog() {
    // Null before the first use and again if the dialog was deleted; otherwise the same dialog
    // serves every run.
    if (pdfDialog_.isNull()) {
        pdfDialog_ = NewFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("pdf"));
    }
    return *pdfDialog_;
}

void ComparisonWindow::SavePdf() {
    const ComparisonTexts texts = ComparisonTextsIn(language_);
    QFileDialog& dialog = PdfDialog();
    // Title and filter are set on each run, as the dialog is kept while the language may have
    // changed since.
    dialog.setWindowTitle(WithoutAccessKey(texts.savePdf));
    dialog.setNameFilters({texts.pdfFilter});
    // Serial number, then the older and the newer date: 12345 read on 2023-03-01 and 2024-03-01
    // proposes "12345-2023-03-01-2024-03-01.pdf".
    dialog.selectFile(ShownText(newer_.data.SerialNumber) + QLatin1Char('-') +
                      older_.readAt.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') +
                      newer_.readAt.toString(QStringLiteral("yyyy-MM-dd")) +
                      QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    try {
        // The record is built inside this call, so a runtime error while building it is reported
        // like one while writing.
        SavePdfTo(path);
    } catch (const FileWriteError& error) {
        // Caught ahead of the general handler, so that the message can name the chosen path and
        // give the reason on a line of its own.
        QMessageBox::warning(this, windowTitle(),
                             texts.writeFailed.arg(QDir::toNativeSeparators(path)) +
                                 QLatin1Char('\n') + error.Reason());
    } catch (const std::runtime_error& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}
