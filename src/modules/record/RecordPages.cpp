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

RecordPages::RecordPages(QPagedPaintDevice& device, QPainter* painter, const AuditRecord& record,
                         int pageCount, std::vector<double>& heights)
    : device_(device), painter_(painter), record_(record), pageCount_(pageCount),
      heights_(heights) {}

double RecordPages::Width() const {
    return device_.width();
}

double RecordPages::Mm(double millimetres) const {
    return millimetres * device_.logicalDpiY() / 25.4;
}

double RecordPages::Bottom() const {
    return device_.height() - Mm(8);
}

double RecordPages::Take(double height) {
    if (y_ > 0 && y_ + height > Bottom()) {
        Footer();
        if (painter_ != nullptr) {
            device_.newPage();
        }
        ++page_;
        y_ = 0;
    }
    const double top = y_;
    y_ += height;
    return top;
}

void RecordPages::Paragraph(const QString& text, const QFont& font, double gapAfter) {
    if (painter_ == nullptr || paragraph_ >= heights_.size()) {
        const QFontMetricsF metrics(font, &device_);
        heights_.resize(paragraph_);
        heights_.push_back(
            metrics.boundingRect(QRectF(0, 0, Width(), 1e9), Qt::TextWordWrap, text).height());
    }
    const double height = heights_[paragraph_++];
    const double top = Take(height + gapAfter);
    if (painter_ == nullptr) {
        return;
    }
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    painter_->drawText(QRectF(0, top, Width(), height), Qt::TextWordWrap, text);
}

void RecordPages::Footer() {
    if (painter_ == nullptr) {
        return;
    }
    const QFont font = RecordFont(7);
    const QRectF line(0, device_.height() - Mm(5), Width(), Mm(5));
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    painter_->drawText(line, Qt::AlignLeft | Qt::AlignBottom, record_.footer);
    painter_->drawText(line, Qt::AlignRight | Qt::AlignBottom,
                       record_.pageOf.arg(page_).arg(pageCount_));
}

int RecordPages::Finish() {
    Footer();
    return page_;
}
