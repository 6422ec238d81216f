#include "app/CardViewRendering.h"

#include "app/ShownText.h"
#include "app/TreeNodes.h"

#include <QLabel>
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

void RenderValue(const Memo& memo, QPlainTextEdit& value) {
    QStringList shown;
    for (const std::string& line : memo.Lines()) {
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

void RenderTaxIdCaption(const std::string& text, QLabel& label, int clientWidth) {
    label.setText(ShownText(text));
    label.resize(label.sizeHint().width(), 20);
    // The label keeps its design place, so a long tax payer runs past the
    // window's edge; what is cut off there can still be read.
    const bool cut = label.geometry().right() >= clientWidth;
    label.setToolTip(cut ? label.text() : QString());
}
