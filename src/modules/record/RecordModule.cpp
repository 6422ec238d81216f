// SPDX-License-Identifier: GPL-3.0-or-later
// The record module's entry points (loaded by src/data/record/RecordModuleLoader.cpp):
// the audit record painted on a paged device (a printer or a PDF writer) as
// A4 pages, the record laid out as a PDF/A-1b in memory, and a QGuiApplication on
// the offscreen platform for vennik-dump --pdf, which has none of its own.

#include "data/record/AuditRecord.h"
#include "modules/record/RecordChart.h"
#include "modules/record/RecordMetadata.h"
#include "modules/record/RecordPages.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {
// The table at a font size that lets it fit the page's width: a column as
// wide as its widest cell or the longest word of its head, the heads wrapped
// onto as many lines as they need.
struct TableLayout {
    QFont font;
    QFont bold;
    QList<double> widths;
    double rowHeight = 0;
    double headHeight = 0;
    // The columns between the first and the last are figures, right-aligned.
    bool figures = true;
};

double LongestWord(const QString& text, const QFontMetricsF& metrics) {
    double longest = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        longest = std::max(longest, metrics.horizontalAdvance(word));
    }
    return longest;
}

TableLayout LayTable(const AuditRecord& record, QPagedPaintDevice& device, double width,
                     double padding) {
    TableLayout layout;
    for (double size = 7.5;; size -= 0.5) {
        // For the device once: the rows set them on the painter one by one.
        layout.font = QFont(RecordFont(size), &device);
        layout.bold = QFont(RecordFont(size, true), &device);
        const QFontMetricsF metrics(layout.bold, &device);
        layout.widths = QList<double>(record.head.size(), 0.0);
        for (int c = 0; c < record.head.size(); ++c) {
            layout.widths[c] = LongestWord(record.head[c], metrics) + 2 * padding;
        }
        const auto widen = [&](const QStringList& cells, bool refused) {
            for (int c = 0; c < cells.size() && c < layout.widths.size(); ++c) {
                // A refused month's status text spans the figures, where
                // there are any.
                if (!(refused && c == 1 && layout.widths.size() > 2)) {
                    layout.widths[c] = std::max(layout.widths[c],
                                                metrics.horizontalAdvance(cells[c]) + 2 * padding);
                }
            }
        };
        for (int row = 0; row < record.rows.size(); ++row) {
            widen(record.rows[row], record.refused.value(row));
        }
        widen(record.totals, false);
        double total = 0;
        for (const double w : layout.widths) {
            total += w;
        }
        if (total > width && size > 4.5) {
            continue;
        }
        if (total > width) {
            for (double& w : layout.widths) {
                w *= width / total;
            }
        }
        layout.rowHeight = metrics.height() + padding;
        layout.figures = !record.textTable;
        for (int c = 0; c < record.head.size(); ++c) {
            const QRectF head =
                metrics.boundingRect(QRectF(0, 0, layout.widths[c] - 2 * padding, 1e6),
                                     Qt::TextWordWrap, record.head[c]);
            layout.headHeight = std::max(layout.headHeight, head.height() + padding);
        }
        return layout;
    }
}

void PaintRow(RecordPages& pages, const TableLayout& layout, const QStringList& cells, bool bold,
              bool spanFigures, double padding, bool head = false) {
    const double height = head ? layout.headHeight : layout.rowHeight;
    const double top = pages.Take(height);
    QPainter* painter = pages.Painter();
    if (painter == nullptr) {
        return;
    }
    painter->setFont(bold ? layout.bold : layout.font);
    painter->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    double right = 0;
    for (const double w : layout.widths) {
        right += w;
    }
    painter->drawLine(QPointF(0, top + height), QPointF(right, top + height));
    painter->setPen(Qt::black);
    // A refused month's status text spans the figure columns, from the
    // first to the one before the flags; without figure columns it stands in
    // the cell after the month.
    const int count = static_cast<int>(std::min(cells.size(), layout.widths.size()));
    const int flagsColumn = static_cast<int>(layout.widths.size()) - 1;
    const bool spans = spanFigures && flagsColumn > 1;
    double left = 0;
    for (int c = 0; c < count;) {
        const int next = spans && c == 1 ? flagsColumn : c + 1;
        double width = 0;
        for (int s = c; s < next; ++s) {
            width += layout.widths[s];
        }
        const bool figure = layout.figures && c > 0 && c < flagsColumn && !spanFigures;
        painter->drawText(QRectF(left + padding, top, width - 2 * padding, height),
                          (figure ? Qt::AlignRight : Qt::AlignLeft) |
                              (head ? Qt::AlignBottom | Qt::TextWordWrap : Qt::AlignVCenter),
                          cells[c]);
        left += width;
        c = next;
    }
}

// The lines the auditor fills in, kept together: each label with a line to
// write on beside it.
void PaintSignature(RecordPages& pages, const AuditRecord& record) {
    const double mm = pages.Mm(1);
    const QFont titleFont = pages.OnDevice(RecordFont(11, true));
    const QFont font = pages.OnDevice(RecordFont(8.5));
    const QFontMetricsF titleMetrics(titleFont, &pages.Device());
    const QFontMetricsF metrics(font, &pages.Device());
    const double rowHeight = 11 * mm;
    const double titleHeight = titleMetrics.height() + 1 * mm;
    double labelWidth = 0;
    for (const QString& label : record.signatureLines) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    }
    labelWidth += 3 * mm;
    const double lineEnd = std::min(pages.Width(), labelWidth + 120 * mm);
    double top =
        pages.Take(4 * mm + titleHeight + rowHeight * record.signatureLines.size()) + 4 * mm;
    QPainter* painter = pages.Painter();
    if (painter == nullptr) {
        return;
    }
    painter->setPen(Qt::black);
    painter->setFont(titleFont);
    painter->drawText(QRectF(0, top, pages.Width(), titleHeight), Qt::AlignLeft | Qt::AlignTop,
                      record.signatureTitle);
    top += titleHeight;
    painter->setFont(font);
    for (const QString& label : record.signatureLines) {
        const double baseline = top + rowHeight - 1.5 * mm;
        painter->setPen(Qt::black);
        painter->drawText(QRectF(0, top, labelWidth, rowHeight - 1.5 * mm),
                          Qt::AlignLeft | Qt::AlignBottom, label);
        painter->setPen(QPen(Qt::black, 0));
        painter->drawLine(QPointF(labelWidth, baseline), QPointF(lineEnd, baseline));
        top += rowHeight;
    }
}

// One pass over the whole record: counts the pages without a painter,
// paints them with one. The table's layout and the paragraphs' layouts come
// from the counting pass.
int LayOut(const AuditRecord& record, QPagedPaintDevice& device, QPainter* painter, int pageCount,
           std::vector<LaidParagraph>& laid, std::optional<TableLayout>& tableLayout) {
    RecordPages pages(device, painter, record, pageCount, laid);
    const double mm = pages.Mm(1);
    pages.Paragraph(record.title, RecordFont(14, true), 3 * mm);
    for (const auto& [label, value] : record.identity) {
        pages.Paragraph(label + QStringLiteral(": ") + value, RecordFont(8.5), 0.8 * mm);
    }
    pages.Paragraph(record.period, RecordFont(9, true), 3 * mm);

    const double padding = 0.8 * mm;
    if (!tableLayout) {
        tableLayout = LayTable(record, device, pages.Width(), padding);
    }
    const TableLayout& table = *tableLayout;
    // The head with a row below it, and again on each page the table
    // runs on to.
    const auto head = [&] {
        pages.Reserve(table.headHeight + table.rowHeight);
        PaintRow(pages, table, record.head, true, false, padding, true);
    };
    const auto row = [&](const QStringList& cells, bool bold, bool refused) {
        if (!pages.Fits(table.rowHeight)) {
            head();
        }
        PaintRow(pages, table, cells, bold, refused, padding);
    };
    head();
    for (int r = 0; r < record.rows.size(); ++r) {
        row(record.rows[r], false, record.refused.value(r));
    }
    row(record.totals, true, false);
    pages.Take(2 * mm);
    for (const QString& note : record.notes) {
        pages.Paragraph(note, RecordFont(7.5), 0.8 * mm);
    }

    if (record.textTable) {
        PaintSignature(pages, record);
        return pages.Finish();
    }
    const double chartHeight = 70 * mm;
    const double chartTop = pages.Take(chartHeight + 4 * mm) + 4 * mm;
    if (painter != nullptr && !record.chart.months.isEmpty()) {
        PaintRecordChart(*painter, QRectF(0, chartTop, pages.Width(), chartHeight), record.chart,
                         mm);
    }

    // Each month's report whole on one page, the title with the first.
    std::vector<RecordParagraph> block{{record.reportsTitle, RecordFont(11, true), 2 * mm}};
    for (const auto& [month, lines] : record.monthReports) {
        block.push_back({month, RecordFont(8.5, true), 0.5 * mm});
        for (const QString& line : lines) {
            block.push_back({line, RecordFont(7.5), 0.3 * mm});
        }
        block.back().gapAfter += 1.5 * mm;
        pages.Block(block);
        block.clear();
    }
    if (!block.empty()) {
        pages.Block(block);
    }
    PaintSignature(pages, record);
    return pages.Finish();
}
// The first page of a case: its title, the line below it and its table of
// entries, nothing of a card's record.
int LayOutCover(const AuditRecord& cover, QPagedPaintDevice& device, QPainter* painter,
                int pageCount, std::vector<LaidParagraph>& laid,
                std::optional<TableLayout>& tableLayout) {
    RecordPages pages(device, painter, cover, pageCount, laid);
    const double mm = pages.Mm(1);
    pages.Paragraph(cover.title, RecordFont(14, true), 3 * mm);
    pages.Paragraph(cover.period, RecordFont(9, true), 3 * mm);
    const double padding = 0.8 * mm;
    if (!tableLayout) {
        tableLayout = LayTable(cover, device, pages.Width(), padding);
    }
    PaintRow(pages, *tableLayout, cover.head, true, false, padding, true);
    for (const QStringList& row : cover.rows) {
        PaintRow(pages, *tableLayout, row, false, false, padding);
    }
    return pages.Finish();
}
} // namespace

extern "C" Q_DECL_EXPORT void VennikPaintAuditRecord(const AuditRecord& record,
                                                     QPagedPaintDevice& device, QPainter& painter) {
    std::vector<LaidParagraph> laid;
    std::optional<TableLayout> table;
    const int pageCount = LayOut(record, device, nullptr, 0, laid, table);
    LayOut(record, device, &painter, pageCount, laid, table);
}

namespace {
// The PDF is laid out in memory: the caller writes its bytes as one whole
// file, so a file that cannot be written is never left half made. It is a
// PDF/A-1b, for the years a record is kept: fonts embedded, an sRGB output
// intent, no transparency, and our XMP metadata, of record. QPdfWriter
// stamps the info dictionary's creation date itself when the painter
// begins, which our XMP must agree with: when the second turned between our
// stamp and Qt's, the header is begun again.
bool WriteArchivalPdf(const AuditRecord& record, QByteArray& pdf,
                      const std::function<void(QPdfWriter&, QPainter&)>& paint) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        pdf.clear();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(300);
        writer.setTitle(record.title);
        writer.setCreator(record.creator);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
        QDateTime created = QDateTime::currentDateTime();
        created = created.addMSecs(-created.time().msec());
        writer.setDocumentXmpMetadata(RecordXmp(record, created));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return false;
        }
        if (!pdf.contains(InfoCreationDate(created))) {
            painter.end();
            continue;
        }
        paint(writer, painter);
        return painter.end() && !pdf.isEmpty();
    }
    return false;
}
} // namespace

extern "C" Q_DECL_EXPORT bool VennikAuditRecordPdf(const AuditRecord& record, QByteArray& pdf) {
    return WriteArchivalPdf(record, pdf, [&record](QPdfWriter& writer, QPainter& painter) {
        VennikPaintAuditRecord(record, writer, painter);
    });
}

// A case: the cover, then each card's record from a page of its own, each
// numbering its own pages; archival as a card's record is, the cover's
// metadata for the whole.
extern "C" Q_DECL_EXPORT bool
VennikAuditCasePdf(const AuditRecord& cover, const QList<AuditRecord>& sections, QByteArray& pdf) {
    return WriteArchivalPdf(cover, pdf, [&](QPdfWriter& writer, QPainter& painter) {
        std::vector<LaidParagraph> laid;
        std::optional<TableLayout> table;
        const int pageCount = LayOutCover(cover, writer, nullptr, 0, laid, table);
        LayOutCover(cover, writer, &painter, pageCount, laid, table);
        for (const AuditRecord& section : sections) {
            writer.newPage();
            VennikPaintAuditRecord(section, writer, painter);
        }
    });
}

extern "C" Q_DECL_EXPORT int
VennikRunWithGuiApplication(int argc, char** argv, int (*body)(void* context), void* context) {
    // No window is shown: the offscreen platform gives fonts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return body(context);
}
