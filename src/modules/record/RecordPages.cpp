// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/record/RecordPages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

// Turns text into laid-out lines and places them on pages by a cursor, y_, which Take moves down
// and Head resets. Paragraph and Block get their layouts from Laid, claim the height through Take,
// then hand both to Paint. Drawing is skipped when the painter is null, but the cursor and page
// number move just the same, so both passes break pages at the same places. That holds only while
// both passes ask for the same paragraphs in the same order, since the shared layouts are found by
// position alone.
LaidParagraph LaidOut(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    LaidParagraph paragraph;
    // As QPainter::drawText does with Qt::TextWordWrap: a line break of the
    // text is a line separator, lines wrap at word boundaries, the font's
    // leading stands between them, and each starts on a whole device unit.
    paragraph.layout = std::make_unique<QTextLayout>(
        QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    paragraph.layout->setTextOption(option);
    // Without the cache the layout drops most of its shaping at endLayout, and drawing it later
    // would have to do that work again.
    paragraph.layout->setCacheEnabled(true);
    const double leading = QFontMetricsF(font, device).leading();
    double height = -leading;
    paragraph.layout->beginLayout();
    for (QTextLine line = paragraph.layout->createLine(); line.isValid();
         line = paragraph.layout->createLine()) {
        line.setLineWidth(width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    paragraph.layout->endLayout();
    paragraph.height = std::max(0.0, height);
    return paragraph;
}

QFont RecordFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // No ligatures: "fi" in a name and "ff" in a fingerprint stay two
    // letters for whoever copies or searches the record's text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

namespace {
QFont HeadFont() {
    return RecordFont(7);
}
} // namespace

RecordPages::RecordPages(QPagedPaintDevice& device, QPainter* painter, const AuditRecord& record,
                         int pageCount, std::vector<LaidParagraph>& laid)
    : device_(device), painter_(painter), record_(record), pageCount_(pageCount), laid_(laid) {
    // The same head on every page: laid out once, below it a rule and a gap.
    head_ = LaidOut(record_.pageHead, OnDevice(HeadFont()), &device_, Width());
    // Needs head_ laid out already, as the cursor starts below its height.
    Head();
}

double RecordPages::Width() const {
    return device_.width();
}

double RecordPages::Mm(double millimetres) const {
    // At 300 dots per inch, 25.4 mm gives 300 units.
    return millimetres * device_.logicalDpiY() / 25.4;
}

double RecordPages::Bottom() const {
    // The footer takes the lowest 5 mm of these 8, which leaves 3 mm clear above it.
    return device_.height() - Mm(8);
}

bool RecordPages::Fits(double height) const {
    return y_ + height <= Bottom();
}

void RecordPages::Reserve(double height) {
    // The first test is false on a page that holds only its head, so an oversized block is placed
    // there instead of leaving an empty page behind.
    if (y_ > head_.height + Mm(3) && !Fits(height)) {
        // Must come before newPage and the increment: it draws on the page being left, with that
        // page's number.
        Footer();
        if (painter_ != nullptr) {
            device_.newPage();
        }
        ++page_;
        Head();
    }
}

double RecordPages::Take(double height) {
    Reserve(height);
    // Read after Reserve, which may have moved the cursor to a new page.
    const double top = y_;
    y_ += height;
    return top;
}

const LaidParagraph& RecordPages::Laid(const QString& text, const QFont& font) {
    // True throughout the counting pass, which appends one layout per call. In the painting pass
    // the index starts at 0 again over a full list, so text and font go unused.
    if (paragraph_ >= laid_.size()) {
        laid_.resize(paragraph_);
        laid_.push_back(LaidOut(text, OnDevice(font), &device_, Width()));
    }
    return laid_[paragraph_++];
}

void RecordPages::Paint(const LaidParagraph& paragraph, double top) {
    if (painter_ == nullptr) {
        return;
    }
    painter_->setPen(Qt::black);
    paragraph.layout->draw(painter_, QPointF(0, top));
}

void RecordPages::Paragraph(const QString& text, const QFont& font, double gapAfter) {
    const LaidParagraph& paragraph = Laid(text, font);
    // The gap counts towards the fit: text of 100 with a gap of 10 moves to a new page when 105 is
    // left.
    Paint(paragraph, Take(paragraph.height + gapAfter));
}

void RecordPages::Block(const std::vector<RecordParagraph>& paragraphs) {
    // By place, not by reference: laying a paragraph out may move the others.
    const std::size_t first = paragraph_;
    double total = 0;
    for (const RecordParagraph& paragraph : paragraphs) {
        total += Laid(paragraph.text, paragraph.font).height + paragraph.gapAfter;
    }
    double top = Take(total);
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        // Laid advanced the index once per paragraph, so the block's layouts lie side by side from
        // first.
        const LaidParagraph& laid = laid_[first + p];
        Paint(laid, top);
        top += laid.height + paragraphs[p].gapAfter;
    }
}

void RecordPages::Head() {
    // Set before the painter is checked, so that the counting pass starts each page at the same
    // height.
    y_ = head_.height + Mm(3);
    if (painter_ == nullptr) {
        return;
    }
    painter_->setPen(Qt::black);
    head_.layout->draw(painter_, QPointF(0, 0));
    painter_->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    const double rule = head_.height + Mm(1);
    painter_->drawLine(QPointF(0, rule), QPointF(Width(), rule));
}

void RecordPages::Footer() {
    if (painter_ == nullptr) {
        return;
    }
    const QRectF line(0, device_.height() - Mm(5), Width(), Mm(5));
    painter_->setFont(OnDevice(RecordFont(7)));
    painter_->setPen(Qt::black);
    painter_->drawText(line, Qt::AlignLeft | Qt::AlignBottom, record_.footer);
    painter_->drawText(line, Qt::AlignHCenter | Qt::AlignBottom, record_.creator);
    painter_->drawText(line, Qt::AlignRight | Qt::AlignBottom,
                       record_.pageOf.arg(page_).arg(pageCount_));
}

int RecordPages::Finish() {
    // Reserve draws a footer only when it leaves a page, so the last one is still due here.
    Footer();
    return page_;
}

QFont RecordPages::OnDevice(const QFont& font) {
    for (const QFont& known : fonts_) {
        if (known == font) {
            return known;
        }
    }
    fonts_.emplace_back(font, &device_);
    // Returned as a copy, so a later font that makes the list grow does not disturb the caller's.
    return fonts_.back();
}
