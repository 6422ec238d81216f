// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/overview: the month overview's window and the loader of its chart
// module.
//
// The auditor's "Monatsübersicht": every booked month's report fetched from
// the card, one report command each, with the month being fetched on a
// progress bar and a Cancel button; then one row per month, a column per
// container figure with amounts in money, a totals row, the flags, the
// turnover per month as bars stacked by VAT container, and a
// period (first and last month) that limits rows and totals. "Exportieren…"
// writes the period's reports as the CSV or JSON vennik-dump writes, or a
// folder of the CSV and its index.xml for auditors' software;
// "Drucken…" (a preview, then the print dialog) and "Als PDF speichern…"
// give the audit record vennik-dump --pdf writes too. A fetch
// that does not complete (Cancel, the card pulled or read anew) leaves the
// table empty, so nothing half-fetched is ever shown as the card's months.

#include "data/export/ReadIdentity.h"
#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewFetch.h"
#include "data/read/CardSession.h"
#include "data/record/AuditRecord.h"
#include "data/reports/CardCurrency.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class FileWriteError;
class QComboBox;
class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class MonthOverviewWindow : public QWidget, public MonthFetchWindow {
    Q_OBJECT
public:
    // session outlives the window; tree (the main window's element tree) is
    // disabled while the months are fetched, so that no selection sends a
    // report command of its own between the fetch's.
    MonthOverviewWindow(CardSession& session, QWidget* parent, QWidget* tree);

    // Shows the window and fetches the months of the card the session holds.
    // The window follows the session: when its card data goes (the card
    // pulled or read anew) a running fetch ends and nothing of the card
    // stays shown; after a complete read an overview on the screen fetches
    // the new read's months.
    void Open();

    // What the window shows from now on: the months of session, which
    // outlives the window or the next call. file names the read file the
    // session replays, with the digest it holds and its time of reading;
    // empty for the card. Like a card's removal, it ends a running fetch
    // and empties the window; an overview on the screen fetches the months
    // of a session that holds a complete read.
    struct ReadFileSource {
        QString file;
        QString digest;
        QDateTime readAt;
    };
    void Follow(CardSession& session, ReadFileSource file = {});

    // Whether the months are being fetched from the card.
    bool Fetching() const { return fetching_; }
    // What a complete fetch got, each month once in date order; empty otherwise.
    const std::vector<BookedMonthReport>& Reports() const { return reports_; }
    MonthPeriod Period() const;
    std::vector<BookedMonthReport> PeriodReports() const;
    // The period's reports as the dump writes them to path: JSON for a name
    // ending in ".json" (the "read" object, then the reports), CSV otherwise
    // with its sidecar beside it (data/export/CsvExport.h), written whole
    // (data/store/FileWriting.h). Throws FileWriteError, which leaves an
    // existing file as it was.
    void ExportTo(const QString& path) const;
    // The period's CSV, its sidecar and index.xml into folder, as
    // vennik-dump --csv-dir writes them; an export already there is not
    // replaced. Throws FileWriteError.
    void ExportFolderTo(const QString& folder) const;
    // What made an export: the read shown (its time, reader, ATR and
    // protocol, the read file and its digest for a file) and the viewer.
    ReadIdentity Identity() const;
    // The audit record of what the window shows: the card, the reader, the
    // time of the fetch, the certificate, the period and its months.
    AuditRecord Record() const;
    // The record as a PDF file at path, written whole; throws FileWriteError.
    void SavePdfTo(const QString& path) const;

    QProgressBar* Progress() const { return progress_; }
    QLabel* FetchLabel() const { return fetchLabel_; }
    QPushButton* CancelButton() const { return cancel_; }
    QComboBox* FromBox() const { return from_; }
    QComboBox* ToBox() const { return to_; }
    QTableWidget* Table() const { return table_; }
    // The chart's view: a QChartView, from the overview module.
    QWidget* Chart() const { return chart_; }
    QLabel* Notes() const { return notes_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* SavePdfButton() const { return savePdf_; }
    // Built on first use, and kept so they open in the folder last used.
    QFileDialog& ExportDialog();
    QFileDialog& PdfDialog();

    // MonthFetchWindow
    void ShowFetching(const std::string& month, int done, int count) override;
    void ProcessPendingEvents() override;
    bool FetchEnded() const override { return cancelled_ || cardGone_; }

private:
    void CardGone();
    void CardRead();
    void ApplyLanguage();
    void Fetch();
    void FillPeriodBoxes();
    void ShowOverview();
    // The currency of the fetched reports, else of the card's status.
    CardCurrency Currency() const;
    // Nothing shown but why; withoutMonths: not even the period's months.
    void ShowEmpty(const QString& why, bool withoutMonths = true);
    void Export();
    // Asks in dialog (titled caption, filters, the card's serial number and
    // suffix proposed) and writes the file chosen with write, unless the
    // card went or was read anew meanwhile; a failed write shows why.
    void WriteAskedFile(QFileDialog& dialog, const QString& caption, const QStringList& filters,
                        const QString& suffix, const std::function<void(const QString&)>& write);
    void Print();
    void SavePdf();
    // A removal or a fresh read since the command opened its dialog (shown:
    // cardsGone_ then): says so and is true, for a command that then writes
    // nothing of a card that went.
    bool RefusedAsGone(unsigned shown);
    // A file not written: its name and the system's reason.
    void ShowWriteFailure(const QString& path, const FileWriteError& error);
    // Runs a command of the record; a module that cannot be loaded or a
    // file that cannot be written shows as a message.
    void RecordCommand(const std::function<void()>& command);

    CardSession* session_;
    QMetaObject::Connection replaced_;
    QMetaObject::Connection finished_;
    ReadFileSource file_;
    QPointer<QWidget> tree_;
    QLabel* fetchLabel_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* fromLabel_;
    QComboBox* from_;
    QLabel* toLabel_;
    QComboBox* to_;
    QTableWidget* table_;
    QWidget* chart_;
    QLabel* notes_;
    QPushButton* export_;
    QPushButton* print_;
    QPushButton* savePdf_;
    QPointer<QFileDialog> exportDialog_;
    QPointer<QFileDialog> pdfDialog_;
    QDateTime fetchedAt_;
    std::vector<BookedMonthReport> reports_;
    MonthOverview overview_;
    bool fetching_ = false;
    bool cancelled_ = false;
    bool cardGone_ = false;
    // How often the card went or was read anew while the window lived.
    unsigned cardsGone_ = 0;
};
