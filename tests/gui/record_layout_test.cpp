// SPDX-License-Identifier: GPL-3.0-or-later
// The record's paragraphs are laid out once and drawn from that layout: the
// height a paragraph takes must be the height QPainter's word-wrapped text
// takes, or the record's page breaks would move.

#include "modules/record/RecordPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {
TEST(RecordLayout, ParagraphTakesTheHeightOfWordWrappedText) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    const double width = writer.width();
    const QString longLine = QString::fromUtf8("Umsatz 1: 15.234,50 € · ").repeated(40);
    const QString texts[] = {
        QString(),
        QStringLiteral("11/2024"),
        QString::fromUtf8("Prüfprotokoll der Monatsübersicht"),
        longLine,
        longLine + QStringLiteral("\n") + longLine,
        QStringLiteral("Zeile eins\nZeile zwei\n\nZeile vier"),
        QStringLiteral("EinWortOhneLeerzeichen").repeated(30),
    };
    for (const auto& [size, bold] :
         {std::pair{7.5, false}, {8.5, false}, {8.5, true}, {11.0, true}, {14.0, true}}) {
        const QFont font(QFont(RecordFont(size, bold)), &writer);
        const QFontMetricsF metrics(font, &writer);
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message()
                         << size << (bold ? " bold: " : ": ") << text.left(40).toStdString());
            const LaidParagraph laid = LaidOut(text, font, &writer, width);
            EXPECT_DOUBLE_EQ(
                laid.height,
                metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height());
        }
    }
}
} // namespace
