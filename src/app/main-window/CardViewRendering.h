// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card view drawn into the main window's widgets: the element tree, the
// value panel and the tax payer label. The model is the truth; the widgets
// are made to show it anew after every change.

#include "data/tree/ElementTree.h"
#include "data/tree/Memo.h"

#include <string>

class ElidedLabel;
class QPlainTextEdit;
class QTreeWidget;

// The tree shows model's nodes with their texts and selected as its current
// node. Month nodes are the last in display order, so the widget follows
// the model by adding or deleting at the end.
void RenderTree(const ElementTree& model, int selected, QTreeWidget& tree);
// The panel shows memo's lines from the top, with a vertical scroll bar
// exactly when the memo's rule asks for one.
void RenderValue(const Memo& memo, QPlainTextEdit& value);
// The label shows text (Windows-1252) at its design place, as wide as the
// text but no wider than the client area (clientWidth) leaves it: a longer
// text ends in "…" there, with the whole text as its tool tip.
void RenderTaxIdCaption(const std::string& text, ElidedLabel& label, int clientWidth);
