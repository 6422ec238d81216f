// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main-window/CardViewRendering.h"

#include "app/look/ElidedLabel.h"
#include "app/look/ShownText.h"
#include "app/main-window/TreeNodes.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

void RenderTree(const ElementTree& model, int selected, QTreeWidget& tree) {
    int count = NodeCount(tree);
    for (; count > model.Count(); --count) {
        delete NodeAt(tree, count - 1);
    }
    for (; count < model.Count(); ++count) {
        const int parent = model.Parent(count);
        if (parent == NoNode) {
            new QTreeWidgetItem(&tree);
        } else {
            new QTreeWidgetItem(NodeAt(tree, parent));
        }
    }
    int index = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index) {
        (*it)->setText(0, ShownText(model.Text(index)));
    }
    tree.setCurrentItem(NodeAt(tree, selected));
}

namespace {
// As the classic controls measure it: the alphabet's width over its letters.
// For the memo's fixed-pitch font that is exactly the width of every cell, so
// an amount placed by tabs lines up with one placed by a label's blanks.
qreal AverageCharWidth(const QFont& font) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(alphabet) / alphabet.size();
}
} // namespace

void RenderValue(const Memo& memo, QPlainTextEdit& value) {
    // A memo's tab stops lie every 8 average characters, and the report's
    // labels are written for them: at Qt's 80 pixels the amounts wrap.
    const std::vector<std::string> lines = memo.Lines();
    if (!lines.empty()) {
        value.setTabStopDistance(8 * AverageCharWidth(value.font()));
    }
    QStringList shown;
    for (const std::string& line : lines) {
        shown.append(ShownText(line));
    }
    value.setPlainText(shown.join(QLatin1Char('\n')));
    value.moveCursor(QTextCursor::Start);
    // Wrapped lines count: each line is laid out at the memo's text width
    // and with its tab stops.
    const qreal width = value.viewport()->width() - 2 * value.document()->documentMargin();
    int wrapped = 0;
    for (const QString& line : shown) {
        QTextLayout layout(line, value.font());
        layout.setTextOption(value.document()->defaultTextOption());
        layout.beginLayout();
        while (layout.createLine().isValid()) {
            layout.lineAt(layout.lineCount() - 1).setLineWidth(width);
        }
        layout.endLayout();
        wrapped += std::max(1, layout.lineCount());
    }
    value.setVerticalScrollBarPolicy(MemoNeedsScrollBar(wrapped) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
}

void RenderTaxIdCaption(const std::string& text, ElidedLabel& label, int clientWidth) {
    label.SetFullText(ShownText(text));
    // The label keeps its design place; a long tax payer is cut at the
    // window's edge with a sign, and can still be read whole.
    label.resize(label.width(), 20);
    label.SetWidth(std::min(label.FullWidth(), clientWidth - label.x()));
}
