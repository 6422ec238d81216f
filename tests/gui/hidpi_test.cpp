// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at the screen's device pixel ratio: the pictures drawn for its
// pixels, and every window laid out as at 100 %. The plain run checks 100 %;
// CTest runs these once more at 125, 150 and 200 % (QT_SCALE_FACTOR, which
// Qt reads only as the application starts: tests/gui/CMakeLists.txt).

#include "DemoCardRun.h"
#include "MonthCard.h"

#include "app/card-status/CardInit.h"
#include "app/card-status/CardRemErr.h"
#include "app/card-status/KomErr.h"
#include "app/card-status/MonForm.h"
#include "app/certificate/CertificateWindow.h"
#include "app/look/ArtPainter.h"
#include "app/look/ProgramArt.h"
#include "app/overview/MonthOverviewWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSplitterHandle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {
qreal Ratio() {
    return qApp->devicePixelRatio();
}

QSize AtRatio(QSize logical) {
    return (QSizeF(logical) * Ratio()).toSize();
}

// Pixels between the ground and the drawing's colours: what edges smeared
// by scaling add. A picture drawn at its pixels has its edges one pixel wide.
int PartlyCovered(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            count += alpha > 16 && alpha < 240 ? 1 : 0;
        }
    }
    return count;
}

// The 100 % pixels brought to the size of picture, as a screen's painter
// scales a picture made for 100 %: the sharper of its two ways.
int PartlyCoveredWhenUpscaled(const QPixmap& at100, const QImage& picture) {
    const QImage packed = at100.toImage();
    return std::min(
        PartlyCovered(packed.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)),
        PartlyCovered(
            packed.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

std::string DemoCertificate() {
    QFile file(QStringLiteral(VENNIK_EXAMPLE_CARDS "/demo-cert.der"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}
} // namespace

TEST(HiDpi, ScreenHasTheRatioAsked) {
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(Ratio(), asked.isEmpty() ? 1.0 : asked.toDouble());
}

TEST(HiDpi, CardPictureDrawnAtTheScreensPixels) {
    ProgramRun run({});
    HoldStartUp(run);
    const TMainForm& main = run.windows->MainForm();
    const qreal ratio = main.devicePixelRatio();
    const QPixmap shown = main.Image1()->pixmap();
    const QPixmap at100 = CardPicture(1);
    // The same place on the screen at every ratio, in as many pixels as it covers.
    EXPECT_EQ(at100.size(), QSize(114, 168));
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_EQ(shown.size(), (QSizeF(at100.size()) * ratio).toSize());
    if (ratio == 1) {
        EXPECT_EQ(shown.toImage(), at100.toImage());
        return;
    }
    // Drawn anew, not scaled: its edges are as narrow in pixels as at 100 %,
    // so fewer pixels are partly covered than in the 100 % picture scaled up.
    const QImage picture = shown.toImage();
    EXPECT_LT(PartlyCovered(picture), 0.85 * PartlyCoveredWhenUpscaled(at100, picture));
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
              PaintCardPicture(shown.size()).convertToFormat(QImage::Format_ARGB32));
}

TEST(HiDpi, ProgramIconDrawnAtTheScreensPixels) {
    ProgramRun run({});
    HoldStartUp(run);
    const QIcon icon = run.windows->MainForm().windowIcon();
    const QPixmap shown = icon.pixmap(QSize(32, 32));
    EXPECT_EQ(shown.devicePixelRatio(), Ratio());
    EXPECT_EQ(shown.size(), AtRatio(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(shown.size()));
    const QPixmap at100 = icon.pixmap(QSize(32, 32), 1.0);
    ASSERT_EQ(at100.size(), QSize(32, 32));
    if (Ratio() != 1) {
        const QImage picture = shown.toImage();
        EXPECT_LT(PartlyCovered(picture), 0.85 * PartlyCoveredWhenUpscaled(at100, picture));
    }
}

// The gradient is one colour per logical pixel: at any ratio its slanted
// left edge keeps the colours of 100 %, with no mixed pixels.
TEST(HiDpi, GradientEdgeKeepsItsColours) {
    ProgramRun run({});
    HoldStartUp(run);
    const TMainForm& main = run.windows->MainForm();
    QWidget& client = *main.centralWidget();
    const QImage shown = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& background = main.Background();
    ASSERT_EQ(background.size(), client.size());
    const qreal ratio = main.devicePixelRatio();
    ASSERT_EQ(shown.size(), (QSizeF(client.size()) * ratio).toSize());
    // The corners left of the panel, where the slant meets the window colour.
    for (const QRect corner : {QRect(0, 0, 8, 8), QRect(0, client.height() - 8, 8, 8)}) {
        QSet<QRgb> colours;
        for (int y = corner.top(); y <= corner.bottom(); ++y) {
            for (int x = corner.left(); x <= corner.right(); ++x) {
                colours.insert(background.pixel(x, y) | 0xff000000u);
            }
        }
        const QRect pixels((QPointF(corner.topLeft()) * ratio).toPoint(),
                           (QSizeF(corner.size()) * ratio).toSize());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                EXPECT_TRUE(colours.contains(shown.pixel(x, y) | 0xff000000u))
                    << "mixed colour at " << x << "," << y;
            }
        }
    }
}

// Moved to a screen of another ratio, the main window shows the card
// picture drawn and the background laid out for that screen. Runs where
// the platform has two such screens.
TEST(HiDpi, CardPictureRedrawnOnAScreenOfAnotherRatio) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ProgramRun run({});
    HoldStartUp(run);
    TMainForm& main = run.windows->MainForm();
    QScreen* other = nullptr;
    for (QScreen* screen : screens) {
        if (screen->devicePixelRatio() != main.screen()->devicePixelRatio()) {
            other = screen;
        }
    }
    if (other == nullptr) {
        GTEST_SKIP() << "every screen has the same device pixel ratio";
    }
    main.windowHandle()->setScreen(other);
    ASSERT_EQ(main.devicePixelRatio(), other->devicePixelRatio());
    const QPixmap shown = main.Image1()->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), other->devicePixelRatio());
    EXPECT_EQ(shown.size(), (QSizeF(114, 168) * other->devicePixelRatio()).toSize());
    const QImage background = main.centralWidget()->palette().window().textureImage();
    EXPECT_EQ(background.devicePixelRatio(), other->devicePixelRatio());
    EXPECT_EQ(background.size(),
              (QSizeF(main.Background().size()) * other->devicePixelRatio()).toSize());
}

namespace {
bool ScrolledContent(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(
        widget.parentWidget() != nullptr ? widget.parentWidget()->parentWidget() : nullptr);
    return area != nullptr && area->viewport() == widget.parentWidget();
}

QString Named(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// Each line of text within room: no letter cut.
void ExpectTextFits(const QString& text, const QFontMetrics& metrics, QSize room) {
    const QStringList lines = QString(text).remove(QLatin1Char('&')).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The advance, or the ink where only the last letter's bearing runs over.
        EXPECT_LE(
            std::min(metrics.horizontalAdvance(line), metrics.tightBoundingRect(line).right() + 1),
            room.width())
            << line.toStdString();
    }
    EXPECT_LE(metrics.height() * lines.size(), room.height() + metrics.leading())
        << text.toStdString();
}

// Each shown control inside its parent, none over a sibling, and each text
// that stands on one line as wide as it needs.
void ExpectLaidOut(const QWidget& parent, const QString& path) {
    std::vector<const QWidget*> shown;
    for (const QObject* child : parent.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && widget->isVisible()) {
            shown.push_back(widget);
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QWidget& widget = *shown[i];
        const QString name = path + QLatin1Char('/') + Named(widget);
        SCOPED_TRACE(name.toStdString());
        if (!ScrolledContent(widget)) {
            EXPECT_TRUE(parent.rect().contains(widget.geometry()))
                << "at " << widget.geometry().x() << "," << widget.geometry().y() << " "
                << widget.width() << "x" << widget.height() << " in " << parent.width() << "x"
                << parent.height();
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            // A splitter's handle reaches over its neighbours to be easier to grab.
            if (qobject_cast<const QSplitterHandle*>(shown[j]) == nullptr &&
                qobject_cast<const QSplitterHandle*>(&widget) == nullptr) {
                EXPECT_FALSE(widget.geometry().intersects(shown[j]->geometry()))
                    << "covers " << Named(*shown[j]).toStdString();
            }
        }
        // The logo's "MODULE" has its design width, a pixel short of the
        // stand-in font's letters at every ratio, 100 % too.
        if (const auto* label = qobject_cast<const QLabel*>(&widget);
            label != nullptr && !label->wordWrap() && !label->text().isEmpty() &&
            label->objectName() != QStringLiteral("QORLabel2")) {
            ExpectTextFits(label->text(), label->fontMetrics(), label->size());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget);
            button != nullptr && !button->text().isEmpty()) {
            ExpectTextFits(button->text(), button->fontMetrics(), button->size());
        }
        ExpectLaidOut(widget, name);
    }
}

// How wide caption shows in font, the access key's mark taken out: as
// measured, and as drawn at the screen's ratio, where the underlined letter
// is a run of its own (and loses its kerning against its neighbours).
int CaptionWidth(const QString& caption, const QFont& font) {
    const int measured = QFontMetrics(font).horizontalAdvance(QString(caption).remove('&'));
    const QSize room(measured * 2 + 20, QFontMetrics(font).height() * 2);
    QImage picture(AtRatio(room), QImage::Format_RGB32);
    picture.setDevicePixelRatio(Ratio());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), room), Qt::TextShowMnemonic, caption);
    painter.end();
    int inkEnd = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = inkEnd; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                inkEnd = x + 1;
            }
        }
    }
    return std::max(measured, static_cast<int>(std::ceil(inkEnd / Ratio())));
}

// The room a control's caption has: a label's contents less its margin and
// indent, a button's or check box's where its style puts the caption.
int CaptionRoom(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // As QLabel paints: a framed label without an indent of its own
        // takes half an "x" less its margin.
        const int indent =
            label->indent() >= 0 ? label->indent()
            : label->frameWidth() > 0
                ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin()
                : 0;
        return label->contentsRect().width() - 2 * label->margin() - std::max(indent, 0);
    }
    const auto& button = static_cast<const QAbstractButton&>(control);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool checkBox = qobject_cast<const QCheckBox*>(&button) != nullptr;
    return button.style()
        ->subElementRect(checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                         &option, &button)
        .width();
}

// Every shown label and button with an access key has room for its whole
// caption as drawn; how many there are.
int ExpectAccessKeyCaptionsWhole(const QWidget& window, const QString& windowName) {
    int checked = 0;
    for (const QWidget* control : window.findChildren<const QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const QString caption = label != nullptr    ? label->text()
                                : button != nullptr ? button->text()
                                                    : QString();
        if (!control->isVisibleTo(&window) || control->window() != &window ||
            QKeySequence::mnemonic(caption).isEmpty()) {
            continue;
        }
        ++checked;
        EXPECT_GE(CaptionRoom(*control), CaptionWidth(caption, control->font()))
            << windowName.toStdString() << "/" << Named(*control).toStdString() << " \""
            << caption.toStdString() << "\" " << control->width() << " wide";
    }
    return checked;
}

// A window of the program as it shows the demo card's months, in a language.
struct ShownWindow {
    const char* name;
    std::function<QWidget&(MonthCardRun& card)> show;
};

// A status dialog shown in the language the card's window was started in.
template <typename Dialog> QWidget& ShownInCardLanguage(Dialog& dialog, MonthCardRun& card) {
    dialog.SetLanguage(card.main.Session().CurrentLanguage());
    dialog.show();
    return dialog;
}

void PrintTo(const ShownWindow& window, std::ostream* out) {
    *out << window.name;
}

class HiDpiLayout : public testing::TestWithParam<ShownWindow> {};
} // namespace

TEST_P(HiDpiLayout, ControlsInsideTheirParentsAndTextsWhole) {
    for (const char* languageCode : {"de", "fr", "uk"}) {
        SCOPED_TRACE(languageCode);
        MonthCardRun card(languageCode, 13, [](const std::string&) { return FullReport; });
        card.SelectMonth(2);
        QWidget& window = GetParam().show(card);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.devicePixelRatio(), Ratio());
        ExpectLaidOut(window, QString::fromLatin1(GetParam().name));
    }
}

// Qt measures a caption kerned but draws its access key's letter as a run
// of its own: English "&To" was measured 13 px and drawn 14, as "Tc".
TEST_P(HiDpiLayout, AccessKeyCaptionsWhole) {
    for (const char* languageCode : {"de", "fr", "uk"}) {
        SCOPED_TRACE(languageCode);
        MonthCardRun card(languageCode, 13, [](const std::string&) { return FullReport; });
        card.SelectMonth(2);
        QWidget& window = GetParam().show(card);
        ASSERT_TRUE(window.isVisible());
        if (auto* overview = qobject_cast<MonthOverviewWindow*>(&window)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !overview->Fetching(); }, 10000));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString name = QString::fromLatin1(GetParam().name);
        const int captions = ExpectAccessKeyCaptionsWhole(window, name);
        if (name == QStringLiteral("MonthOverview") ||
            name == QStringLiteral("CertificateWindow")) {
            EXPECT_GT(captions, 0);
        }
    }
}

// A saved read shown: the two lines under the picture in their room, over
// no other control, at every ratio.
TEST(HiDpi, ReadFileViewLaidOut) {
    QTemporaryDir folder;
    {
        DemoCardRun demo;
        demo.ReadCard();
        AnswerFileDialog(folder.path(), QStringLiteral("demo.vennik"));
        demo.main.LesungSpeichern1()->trigger();
    }
    for (const char* languageCode : {"de", "fr", "uk"}) {
        SCOPED_TRACE(languageCode);
        DemoCardRun run(false);
        run.main.loadLang(languageCode);
        ASSERT_TRUE(run.main.OpenReadFile(folder.filePath(QStringLiteral("demo.vennik"))));
        run.main.show();
        ASSERT_TRUE(run.main.SavedReadLabel()->isVisible());
        EXPECT_EQ(run.main.devicePixelRatio(), Ratio());
        ExpectLaidOut(run.main, QStringLiteral("MainWindowReadFile"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HiDpiLayout,
    testing::Values(ShownWindow{"MainWindow",
                                [](MonthCardRun& card) -> QWidget& { return card.main; }},
                    ShownWindow{"CardMonitor",
                                [](MonthCardRun& card) -> QWidget& {
                                    TMonForm& monitor = card.run.windows->MonForm();
                                    monitor.show();
                                    return monitor;
                                }},
                    ShownWindow{"KomErr",
                                [](MonthCardRun& card) -> QWidget& {
                                    return ShownInCardLanguage(card.run.windows->KomErr(), card);
                                }},
                    ShownWindow{"CardInit",
                                [](MonthCardRun& card) -> QWidget& {
                                    return ShownInCardLanguage(card.run.windows->CardInit(), card);
                                }},
                    ShownWindow{"CardRemErr",
                                [](MonthCardRun& card) -> QWidget& {
                                    return ShownInCardLanguage(card.run.windows->CardRemErr(),
                                                               card);
                                }},
                    ShownWindow{"CertificateWindow",
                                [](MonthCardRun& card) -> QWidget& {
                                    auto* window = new CertificateWindow(&card.main);
                                    window->ShowCertificate(DemoCertificate(),
                                                            card.main.Session().CurrentLanguage());
                                    window->show();
                                    return *window;
                                }},
                    ShownWindow{"MonthOverview",
                                [](MonthCardRun& card) -> QWidget& {
                                    card.main.Monatsuebersicht1()->trigger();
                                    return *card.main.MonthOverview();
                                }}),
    [](const testing::TestParamInfo<ShownWindow>& info) { return std::string(info.param.name); });
