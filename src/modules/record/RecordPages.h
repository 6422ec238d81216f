// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// modules/record: the loadable module that lays the audit record out on A4
// pages.
//
// The record's pages: a cursor down the page that starts a new page when a
// block does not fit, the head naming the card and the period at the top of
// every page, and the footer with the date of reading, the program and "page
// n of N" on every page. Without a painter it only counts the pages, so that
// the painting pass knows N. The counting pass lays every paragraph out; the
// painting pass draws those layouts instead of laying the text out again.

#include "data/record/AuditRecord.h"

#include <QFont>
#include <QRectF>
#include <QTextLayout>

#include <cstddef>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A paragraph's text wrapped to a width: its lines and the height they take.
struct LaidParagraph {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

// text wrapped at word boundaries to width, in font on device, its lines
// placed as QPainter::drawText(rect, Qt::TextWordWrap, text) places them, so
// that height is the height of the rectangle QFontMetricsF::boundingRect gives.
LaidParagraph LaidOut(const QString& text, const QFont& font, QPaintDevice* device, double width);

// One paragraph of a block that stays on one page.
struct RecordParagraph {
    QString text;
    QFont font;
    double gapAfter = 0;
};

class RecordPages {
public:
    // painter may be null: then nothing is drawn, the pages are counted and
    // the paragraphs laid out into laid, for the pass that paints them with
    // the same record, device and fonts.
    RecordPages(QPagedPaintDevice& device, QPainter* painter, const AuditRecord& record,
                int pageCount, std::vector<LaidParagraph>& laid);

    QPainter* Painter() const { return painter_; }
    QPagedPaintDevice& Device() const { return device_; }
    double Width() const;
    // Millimetres in the device's units.
    double Mm(double millimetres) const;
    // Whether height fits below the cursor on this page.
    bool Fits(double height) const;
    // A new page first when height does not fit below the cursor (a block
    // taller than a page starts a page of its own).
    void Reserve(double height);
    // The next block's top, after Reserve(height).
    double Take(double height);
    // Text wrapped to the width, in font; advances the cursor.
    void Paragraph(const QString& text, const QFont& font, double gapAfter);
    // Paragraphs kept together on one page: a new page first when they do
    // not fit below the cursor.
    void Block(const std::vector<RecordParagraph>& paragraphs);
    // Ends the last page with its footer; returns the number of pages.
    int Finish();
    // font as the device draws it, the same object for every equal font: a
    // font made afresh is matched in the font database and its glyphs
    // loaded again each time it is measured or set on the painter.
    QFont OnDevice(const QFont& font);

private:
    const LaidParagraph& Laid(const QString& text, const QFont& font);
    void Paint(const LaidParagraph& paragraph, double top);
    void Head();
    void Footer();
    double Bottom() const;

    QPagedPaintDevice& device_;
    QPainter* painter_;
    const AuditRecord& record_;
    int pageCount_;
    std::vector<LaidParagraph>& laid_;
    std::size_t paragraph_ = 0;
    int page_ = 1;
    double y_ = 0;
    LaidParagraph head_;
    std::vector<QFont> fonts_;
};

// The record's fonts: sans serif, at these point sizes.
QFont RecordFont(double pointSize, bool bold = false);
