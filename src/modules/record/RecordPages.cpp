// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/record/RecordPages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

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
                         int pageCount, std::vector<double>& heights)
    : device_(device), painter_(painter), record_(record), pageCount_(pageCount),
      heights_(heights) {
    // The same head on every page: measured once, below it a rule and a gap.
    headHeight_ = QFontMetricsF(OnDevice(HeadFont()), &device_)
                      .boundingRect(QRectF(0, 0, Width(), 1e9), Qt::TextWordWrap, record_.pageHead)
                      .height();
    Head();
}

double RecordPages::Width() const {
    return device_.width();
}

double RecordPages::Mm(double millimetres) const {
    return millimetres * device_.logicalDpiY() / 25.4;
}

double RecordPages::Bottom() const {
    return device_.height() - Mm(8);
}

bool RecordPages::Fits(double height) const {
    return y_ + height <= Bottom();
}

void RecordPages::Reserve(double height) {
    if (y_ > headHeight_ + Mm(3) && !Fits(height)) {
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
    const double top = y_;
    y_ += height;
    return top;
}

double RecordPages::Measured(const QString& text, const QFont& font) {
    if (painter_ == nullptr || paragraph_ >= heights_.size()) {
        const QFontMetricsF metrics(OnDevice(font), &device_);
        heights_.resize(paragraph_);
        heights_.push_back(
            metrics.boundingRect(QRectF(0, 0, Width(), 1e9), Qt::TextWordWrap, text).height());
    }
    return heights_[paragraph_++];
}

void RecordPages::Paint(const QString& text, const QFont& font, double top, double height) {
    if (painter_ == nullptr) {
        return;
    }
    painter_->setFont(OnDevice(font));
    painter_->setPen(Qt::black);
    painter_->drawText(QRectF(0, top, Width(), height), Qt::TextWordWrap, text);
}

void RecordPages::Paragraph(const QString& text, const QFont& font, double gapAfter) {
    const double height = Measured(text, font);
    Paint(text, font, Take(height + gapAfter), height);
}

void RecordPages::Block(const std::vector<RecordParagraph>& paragraphs) {
    std::vector<double> heights;
    double total = 0;
    for (const RecordParagraph& paragraph : paragraphs) {
        heights.push_back(Measured(paragraph.text, paragraph.font));
        total += heights.back() + paragraph.gapAfter;
    }
    double top = Take(total);
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        Paint(paragraphs[p].text, paragraphs[p].font, top, heights[p]);
        top += heights[p] + paragraphs[p].gapAfter;
    }
}

void RecordPages::Head() {
    y_ = headHeight_ + Mm(3);
    if (painter_ == nullptr) {
        return;
    }
    painter_->setFont(OnDevice(HeadFont()));
    painter_->setPen(Qt::black);
    painter_->drawText(QRectF(0, 0, Width(), headHeight_), Qt::TextWordWrap, record_.pageHead);
    painter_->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    const double rule = headHeight_ + Mm(1);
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
    return fonts_.back();
}
