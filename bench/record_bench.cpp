// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-record: the texts of many months, where the money formatting
// shows. The demo card with N booked months (120 by default, ten years) is
// read in process from the card simulator's answering logic; then, each
// against a baseline measured in the same run:
//   record  the audit record built and written as a PDF/A-1b, against a bare
//           QPdfWriter writing the same pages' texts as a PDF/A-1b,
//           precomputed;
//   table   the overview table's texts computed and put into a model,
//           against copying the same strings, precomputed, into the model;
//           each well under a millisecond, so a round times it
//           TableRepeats times over and takes the mean, which a single
//           wake-up of another thread on the machine moves far less.
// No card reader is needed.
//
//   vennik-bench-record [--runs N] [--months M] [--keep FILE]
//
// --keep copies the last record written to FILE, to look at.

#include "CardProfile.h"
#include "ChildProcess.h"
#include "ConnectorDouble.h"
#include "MonthsProfile.h"
#include "Ratios.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "data/certificate/CertificateDetails.h"
#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewFetch.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/read/CardSession.h"
#include "data/read/QuietReadWindow.h"
#include "data/record/AuditRecord.h"
#include "data/record/RecordModuleLoader.h"
#include "data/store/FileWriting.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Lets FetchBookedMonths run with nothing on screen: showing progress and processing events do
// nothing, so neither costs time here, and FetchEnded answers false every time, so the window
// never reports the fetch as ended.
class QuietFetchWindow : public MonthFetchWindow {
public:
    void ShowFetching(const std::string&, int, int) override {}
    void ProcessPendingEvents() override {}
    bool FetchEnded() const override { return false; }
};

// The record's texts on A4 landscape pages, a line each and the table's
// cells in columns, as plainly as QPdfWriter writes them as a PDF/A-1b: what
// any archival PDF of these texts costs.
QByteArray BarePdf(const AuditRecord& record) {
    // The PDF is built in memory and returned as bytes; the caller writes the file, inside its
    // timed stretch.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Version, page size, orientation and resolution are set before the painter starts, because
    // starting it opens the first page with the layout in force at that moment.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is in points, so it scales with the resolution: 7 points at 300 dots per inch are 7
    // * 300 / 72, about 29 units.
    font.setPointSizeF(7);
    painter.setFont(font);
    // The metrics come from the painter, not from the font alone, so they are in the writer's 300
    // dpi units, like the coordinates passed to drawText.
    const int lineHeight = painter.fontMetrics().lineSpacing();
    // y is a text's baseline. The last one allowed lies a line height above the lower edge, which
    // leaves room for descenders; the first lies a line height below the upper edge, since text
    // drawn at 0 would stand above the page.
    const int bottom = painter.viewport().height() - lineHeight;
    int y = lineHeight;
    // Starts a further page and repeats the page head there, leaving y at the second line. The
    // painter stays active across newPage and keeps its font.
    const auto page = [&] {
        writer.newPage();
        y = lineHeight;
        painter.drawText(0, y, record.pageHead);
        y += lineHeight;
    };
    // The check comes before drawing, so a page is begun only when there is a text to put on it. A
    // baseline exactly at bottom still fits.
    const auto line = [&](const QString& text) {
        if (y > bottom) {
            page();
        }
        painter.drawText(0, y, text);
        y += lineHeight;
    };
    // The first page's head is drawn directly: the painter has already opened that page, and
    // calling page() here would leave an empty one in front.
    painter.drawText(0, y, record.pageHead);
    y += lineHeight;
    line(record.title);
    for (const auto& [label, value] : record.identity) {
        line(label + QStringLiteral(": ") + value);
    }
    line(record.period);
    // The table's cells each at its place, in columns of one width.
    const int column = painter.viewport().width() / std::max<int>(1, record.head.size());
    // The page check is made once for the row, so its cells share one baseline and are never split
    // over two pages. The number of headings sets the column width: with 10 headings on 3000
    // units, column is 300 and cell 3 starts at x 900.
    const auto cells = [&](const QStringList& row) {
        if (y > bottom) {
            page();
        }
        for (int c = 0; c < row.size(); ++c) {
            painter.drawText(c * column, y, row[c]);
        }
        y += lineHeight;
    };
    cells(record.head);
    for (const QStringList& row : record.rows) {
        cells(row);
    }
    cells(record.totals);
    for (const QString& note : record.notes) {
        line(note);
    }
    line(record.reportsTitle);
    for (const auto& [month, lines] : record.monthReports) {
        line(month);
        for (const QString& text : lines) {
            line(text);
        }
    }
    line(record.signatureTitle);
    for (const QString& label : record.signatureLines) {
        line(label);
    }
    line(record.footer);
    // Ending the painter completes the document in the buffer. It has to happen before the bytes
    // are taken, as the painter's destructor would run only after the return value was made.
    painter.end();
    return buffer.data();
}

constexpr int TableRepeats = 25;

// Both sides of the table comparison go through this function, so model and item costs are the
// same in each and the difference is the computing of the texts.
void FillModel(QStandardItemModel& model, const OverviewTable& table) {
    // Clearing deletes the items of the previous filling, which the model owns, and drops the
    // headers and columns too, so both are set again below.
    model.clear();
    model.setColumnCount(static_cast<int>(table.head.size()));
    model.setHorizontalHeaderLabels(table.head);
    int row = 0;
    for (const QStringList& cells : table.rows) {
        for (int column = 0; column < cells.size(); ++column) {
            model.setItem(row, column, new QStandardItem(cells[column]));
        }
        ++row;
    }
    // After the loop row equals the number of table rows, so the totals land just beneath them:
    // with 120 months in rows 0 to 119, in row 120.
    for (int column = 0; column < table.totals.size(); ++column) {
        model.setItem(row, column, new QStandardItem(table.totals[column]));
    }
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int months = 120;
    std::string keep;
    // Options come in pairs of name and value, so with the program's name argc is odd. A lone
    // "--runs" makes it 2 and leads to the usage text.
    bool usage = argc % 2 == 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::atoi(argv[i + 1]);
        } else if (option == "--months") {
            months = std::atoi(argv[i + 1]);
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else {
            usage = true;
        }
    }
    // atoi gives 0 for a text that is no number, so that is refused here as well. At least one run
    // is needed for the medians, and at least one month for reports[0] below.
    if (usage || runs < 1 || months < 1) {
        std::fprintf(stderr, "usage: vennik-bench-record [--runs N] [--months M] [--keep FILE]\n");
        return 2;
    }
    // Must be set before the QGuiApplication is constructed, which loads the platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown the program's name alone, not the benchmark's options. It keeps a reference to
    // this count, so the variable has to live as long as the application.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("vennik-bench-record." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::filesystem::path profilePath = work / "months.json";
    if (!WriteMonthsProfile(profilePath, months)) {
        std::fprintf(stderr, "vennik-bench-record: the demo card's profile cannot be written\n");
        std::filesystem::remove_all(work);
        return 1;
    }
    const CardProfile profile = LoadCardProfile(profilePath.string());
    VirtualCard card(profile);
    // The raw pointer is kept only to fill in the reader and the card; access takes ownership of
    // the connector below.
    auto* connector = new ConnectorDouble;
    connector->readers = {"Virtual PCD 00 00"};
    DoubleCard answers;
    answers.atr = profile.atr;
    // The lambda holds card by reference. card is declared before access, so it is destroyed after
    // the connector that can call it.
    answers.answer = [&card](const Bytes& command) { return card.Answer(command); };
    connector->cards[0] = std::move(answers);
    CardAccess access{std::unique_ptr<CardConnector>(connector)};
    CardSession session(access);
    QuietReadWindow readWindow;
    QuietFetchWindow fetchWindow;
    if (session.Start() != 0) {
        std::fprintf(stderr, "vennik-bench-record: the scan found no QOR card\n");
        return 1;
    }
    session.CardReady(readWindow);
    const MonthFetch fetch = FetchBookedMonths(session, fetchWindow);
    // A partial fetch would time shorter texts than the months reported, so exactly the requested
    // number is required.
    if (!fetch.complete || fetch.reports.size() != static_cast<std::size_t>(months)) {
        std::fprintf(stderr, "vennik-bench-record: the fetch got %zu of %d months\n",
                     fetch.reports.size(), months);
        return 1;
    }
    // A fixed date and time keeps the record's texts the same from one run of the benchmark to the
    // next.
    const AuditRecordSource source{session.View().Data(),
                                   "Virtual PCD 00 00",
                                   QDateTime(QDate(2026, 11, 30), QTime(16, 45)),
                                   DecodeCertificateDetails(session.View().CertificateBytes()),
                                   fetch.reports,
                                   {}};
    const MonthOverview overview = BuildMonthOverview(fetch.reports, {});
    const CardCurrency currency = CurrencyOfCode(fetch.reports[0].currencyCode);

    const QString recordPath = QString::fromStdString((work / "record.pdf").string());
    const QString barePath = QString::fromStdString((work / "bare.pdf").string());
    std::vector<double> recordSeconds;
    std::vector<double> bareSeconds;
    std::vector<double> tableSeconds;
    std::vector<double> copySeconds;
    // Built once, outside the timing, so the bare PDF and the copying are measured without the
    // cost of making their texts.
    const AuditRecord texts = BuildAuditRecord(source, Language::German);
    const OverviewTable tableTexts = OverviewTableTexts(overview, currency, Language::German);
    QStandardItemModel model;
    try {
        for (int run = 0; run < runs; ++run) {
            // Alternating which goes first evens out a drift of the machine's load.
            for (int turn = 0; turn < 2; ++turn) {
                // In run 0 turn 0 takes this branch and turn 1 the other; in run 1 it is the
                // reverse. Each run thus adds one figure to each of the four lists.
                if ((turn == 0) == (run % 2 == 0)) {
                    const double start = MonotonicSeconds();
                    WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), recordPath);
                    recordSeconds.push_back(MonotonicSeconds() - start);
                    const double tableStart = MonotonicSeconds();
                    for (int repeat = 0; repeat < TableRepeats; ++repeat) {
                        // The texts are computed anew in every repeat; the other branch passes the
                        // finished tableTexts instead.
                        FillModel(model, OverviewTableTexts(overview, currency, Language::German));
                    }
                    tableSeconds.push_back((MonotonicSeconds() - tableStart) / TableRepeats);
                } else {
                    const double start = MonotonicSeconds();
                    WriteWholeFile(barePath, BarePdf(texts).toStdString());
                    bareSeconds.push_back(MonotonicSeconds() - start);
                    const double copyStart = MonotonicSeconds();
                    for (int repeat = 0; repeat < TableRepeats; ++repeat) {
                        FillModel(model, tableTexts);
                    }
                    copySeconds.push_back((MonotonicSeconds() - copyStart) / TableRepeats);
                }
            }
        }
    } catch (const FileWriteError& error) {
        std::fprintf(stderr, "vennik-bench-record: a PDF was not written: %s\n",
                     error.Reason().toLocal8Bit().constData());
        return 1;
    }
    // With an error code copy_file returns false on failure instead of throwing. The copy has to
    // come before the work directory, which holds its source, is removed.
    std::error_code kept;
    if (!keep.empty() &&
        !std::filesystem::copy_file(work / "record.pdf", keep,
                                    std::filesystem::copy_options::overwrite_existing, kept)) {
        std::fprintf(stderr, "vennik-bench-record: the record was not kept: %s\n",
                     kept.message().c_str());
        std::filesystem::remove_all(work);
        return 1;
    }
    std::filesystem::remove_all(work);

    Ratios ratios;
    ratios.Set("record", Median(recordSeconds));
    ratios.Set("bare", Median(bareSeconds));
    ratios.Set("table", Median(tableSeconds));
    ratios.Set("copy", Median(copySeconds));
    // The medians are in seconds; times 1e3 they print as milliseconds, 0.0125 as 12.5.
    std::printf("INFO  %d months: audit record %.1f ms, bare PDF of its texts %.1f ms, overview "
                "table texts %.2f ms, copying them %.2f ms (medians of %d)\n",
                months, Median(recordSeconds) * 1e3, Median(bareSeconds) * 1e3,
                Median(tableSeconds) * 1e3, Median(copySeconds) * 1e3, runs);
    ratios.Check("record: audit record vs a bare PDF of its texts", "record", "bare", 1.30);
    ratios.Check("record: overview table texts vs copying them", "table", "copy", 1.50);
    return ratios.ExitCode();
}
