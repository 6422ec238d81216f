// SPDX-License-Identifier: GPL-3.0-or-later
// A label too narrow for its text ends in "…" and keeps the whole text as
// its tool tip and its name for a screen reader; a text that fits shows
// whole with no tip; width, font and text changes elide anew.

#include "app/look/ElidedLabel.h"

#include <QAccessible>
#include <QFont>
#include <QHBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
const QChar Ellipsis(0x2026);

QFont LabelFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QString AccessibleName(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// What a cut label must show: the text's start, the sign, within the width.
void ExpectShows(const ElidedLabel& label, const QString& whole) {
    const QString shown = label.text();
    if (label.FullWidth() <= label.width()) {
        EXPECT_EQ(shown, whole);
        EXPECT_FALSE(label.Elided());
        EXPECT_EQ(label.toolTip(), QString());
        return;
    }
    EXPECT_TRUE(label.Elided());
    ASSERT_TRUE(shown.endsWith(Ellipsis)) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_EQ(label.toolTip(), whole);
}
} // namespace

TEST(ElidedLabel, ATextThatDoesNotFitEndsInAnEllipsis) {
    const struct {
        const char* text;
        int width;
        bool cut;
    } cases[] = {
        {"ATU1234-42", 175, false},
        {"DE 123/456/78901 Bäckerei Müller-123", 175, true},
        {"DE 123/456/78901 Bäckerei Müller-123", 400, false},
        {"-", 175, false},
        {"", 175, false},
        {"Gemalto PC Twin Reader (645D3F2A) 00 00", 60, true},
    };
    QWidget parent;
    ElidedLabel label(&parent);
    label.setFont(LabelFont(13));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString whole = QString::fromUtf8(c.text);
        label.SetWidth(c.width);
        label.SetFullText(whole);
        EXPECT_EQ(label.FullText(), whole);
        EXPECT_EQ(label.Elided(), c.cut);
        EXPECT_EQ(label.text().endsWith(Ellipsis), c.cut);
        ExpectShows(label, whole);
        // A screen reader reads the whole text, cut or not.
        EXPECT_EQ(AccessibleName(label), whole);
        // Given the width it asks for, the label shows its text whole.
        label.SetWidth(label.sizeHint().width());
        EXPECT_EQ(label.text(), whole);
        EXPECT_EQ(label.toolTip(), QString());
    }
}

// Shown, as in a window: a resize, by a layout or by hand, elides anew.
TEST(ElidedLabel, ResizeAndFontChangeElideAnew) {
    const QString whole = QString::fromUtf8("DE 123/456/78901 Bäckerei Müller-123");
    QWidget parent;
    parent.resize(600, 40);
    ElidedLabel label(&parent);
    label.setFont(LabelFont(13));
    parent.show();
    label.SetFullText(whole);
    const int full = label.FullWidth();
    const struct {
        int width;
        int pixelSize;
        bool cut;
    } steps[] = {
        {full, 13, false}, {full - 1, 13, true}, {120, 13, true},   {120, 16, true},
        {full, 16, true},  {full, 10, false},    {full, 13, false},
    };
    QString before;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << " px, font " << s.pixelSize);
        label.setFont(LabelFont(s.pixelSize));
        label.resize(s.width, 20);
        EXPECT_EQ(label.Elided(), s.cut);
        ExpectShows(label, whole);
        EXPECT_EQ(AccessibleName(label), whole);
        // A larger font at the same width shows less of the text.
        if (s.pixelSize == 16 && s.width == 120) {
            EXPECT_LT(label.text().size(), before.size());
        }
        before = label.text();
    }
    // A new text is elided at once, and its name follows.
    label.resize(120, 20);
    EXPECT_TRUE(label.Elided());
    label.SetFullText(QStringLiteral("ATU1234-42"));
    EXPECT_EQ(label.text(), QStringLiteral("ATU1234-42"));
    EXPECT_EQ(AccessibleName(label), QStringLiteral("ATU1234-42"));
}

// In a layout the label gives way to its neighbours down to "…", rather than
// holding the window as wide as its whole text.
TEST(ElidedLabel, InALayoutItYieldsTheRoomItIsGiven) {
    const QString whole = QString::fromUtf8("DE 123/456/78901 Bäckerei Müller-123");
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* label = new ElidedLabel(&window);
    label->setFont(LabelFont(13));
    label->SetFullText(whole);
    layout->addWidget(label);
    window.show();
    EXPECT_LT(window.minimumSizeHint().width(), label->FullWidth());
    for (const int width : {label->FullWidth() + 40, 150, 60}) {
        SCOPED_TRACE(width);
        window.resize(std::max(width, window.minimumSizeHint().width()), 40);
        layout->activate();
        EXPECT_EQ(label->Elided(), label->width() < label->FullWidth());
        ExpectShows(*label, whole);
    }
    EXPECT_TRUE(label->Elided());
}

// The two-line form wraps at a blank and cuts only the second line; it
// always carries the whole text as tip and name, and goes back to one line.
TEST(ElidedLabel, TheTwoLineFormWrapsThenCutsTheSecondLine) {
    const QString whole = QStringLiteral("Gespeicherte Lesung vom 30.11.2026 16:45:12, Leser "
                                         "Virtual PCD 00 00 mit einem sehr langen Namen");
    const struct {
        const char* name;
        int width;
        bool cut;
    } cases[] = {{"wide", 2000, false}, {"two lines", 0, false}, {"narrow", 150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElidedLabel label;
        label.setFont(LabelFont(11));
        label.SetLineCount(2);
        label.SetFullText(whole);
        // Just wider than half the text: it fits in two lines.
        const int width = c.width != 0 ? c.width : label.FullWidth() / 2 + 60;
        label.resize(width, 36);
        label.SetWidth(width);
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), c.width == 2000 ? 1 : 2) << label.text().toStdString();
        for (const QString& line : lines) {
            EXPECT_LE(label.fontMetrics().horizontalAdvance(line), label.contentsRect().width());
        }
        EXPECT_EQ(label.Elided(), c.cut);
        EXPECT_EQ(lines.back().endsWith(Ellipsis), c.cut);
        QString shown = lines.join(QLatin1Char(' '));
        EXPECT_TRUE(whole.startsWith(c.cut ? shown.chopped(1) : shown)) << shown.toStdString();
        EXPECT_EQ(label.toolTip(), whole);
        EXPECT_EQ(AccessibleName(label), whole);
        label.SetLineCount(1);
        EXPECT_FALSE(label.text().contains(QLatin1Char('\n')));
    }
}
