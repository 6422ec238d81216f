#include "app/MainForm.h"

#include "app/CardInit.h"
#include "app/CardRemErr.h"
#include "app/CertificateMenu.h"
#include "app/FixedColours.h"
#include "app/GradientFill.h"
#include "app/KomErr.h"
#include "app/Palette.h"
#include "app/Panel.h"
#include "app/ProgramArt.h"
#include "app/QtTranslation.h"
#include "app/RoundPanels.h"
#include "app/ShownText.h"
#include "app/TreeNodes.h"
#include "card/CardFunc.h"
#include "card/CardMessages.h"
#include "data/LanguageChoice.h"
#include "data/ReadCard.h"
#include "data/StandardReadSteps.h"
#include "util/LanguageCode.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
QFont FamilyFont(const QStringList& families, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont LogoFont() {
    return FamilyFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 13, true);
}

// As the classic controls measure it: the alphabet's width over its letters.
// For the memo's fixed-pitch font that is exactly the width of every cell, so
// an amount placed by tabs lines up with one placed by a label's blanks.
qreal AverageCharWidth(const QFont& font) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(alphabet) / alphabet.size();
}

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

TMainForm::TMainForm(std::vector<std::string> arguments)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      arguments_(std::move(arguments)), background_(std::make_unique<QImage>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vennik"));
    setWindowIcon(ProgramIcon());
    BuildMenu();
    BuildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ConnectCardView();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(200);
    connect(timer1_, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    FormCreate();
}

// Releasing the certificate buffer is all the window itself holds.
TMainForm::~TMainForm() = default;

void TMainForm::BuildMenu() {
    QMenuBar* mainMenu1 = menuBar();
    mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    ansicht1_ = mainMenu1->addMenu(QStringLiteral("Ansicht"));
    ansicht1_->setObjectName(QStringLiteral("Ansicht1"));
    kartenMonitor1_ = ansicht1_->addAction(QStringLiteral("Karten-Monitor"));
    kartenMonitor1_->setObjectName(QStringLiteral("KartenMonitor1"));
    kartenMonitor1_->setCheckable(true);
    connect(kartenMonitor1_, &QAction::triggered, this, [this] {
        // The toggle reads the check mark as it was before the click.
        kartenMonitor1_->setChecked(!kartenMonitor1_->isChecked());
        Guarded([this] { KartenMonitor1Click(); });
    });

    zertifikat1_ = mainMenu1->addMenu(QStringLiteral("Zertifikat"));
    zertifikat1_->setObjectName(QStringLiteral("Zertifikat1"));
    zertifikat1_->menuAction()->setVisible(false);
    anzeigen1_ = zertifikat1_->addAction(QStringLiteral("Anzeigen"));
    anzeigen1_->setObjectName(QStringLiteral("Anzeigen1"));
    speichern1_ = zertifikat1_->addMenu(QStringLiteral("Speichern"));
    speichern1_->setObjectName(QStringLiteral("Speichern1"));
    binr1_ = speichern1_->addAction(ShownLiteral("binär"));
    binr1_->setObjectName(QStringLiteral("binr1"));
    base641_ = speichern1_->addAction(QStringLiteral("base64"));
    base641_->setObjectName(QStringLiteral("base641"));
}

void TMainForm::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client"));
    client_->setFixedSize(652, 310);
    client_->setFont(
        FamilyFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, 10));
    setCentralWidget(client_);

    qorLabel1_ = new QLabel(QStringLiteral("OSTRELAN"), client_);
    qorLabel1_->setObjectName(QStringLiteral("QORLabel1"));
    qorLabel1_->setGeometry(487, 8, 131, 16);
    qorLabel1_->setFont(LogoFont());

    qorLabel2_ = new QLabel(QStringLiteral("MODULE"), client_);
    qorLabel2_->setObjectName(QStringLiteral("QORLabel2"));
    qorLabel2_->setGeometry(520, 30, 55, 16);
    qorLabel2_->setFont(LogoFont());

    image1_ = new QLabel(client_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(493, 76, 151, 168);
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setPixmap(
        CardPicture().scaled(image1_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    taxIdLabel_ = new QLabel(client_);
    taxIdLabel_->setObjectName(QStringLiteral("TaxIdLabel"));
    taxIdLabel_->setFont(LogoFont());
    taxIdLabel_->setAutoFillBackground(true);
    taxIdLabel_->setGeometry(477, 280, 0, 20);

    tlabel_ = new TPanel(client_);
    tlabel_->setObjectName(QStringLiteral("tlabel"));
    tlabel_->setGeometry(8, 8, 458, 289);
    // The panel is a window of its own: the gradient does not show through it.
    tlabel_->setAutoFillBackground(true);

    splitter1_ = new QSplitter(Qt::Horizontal, tlabel_);
    splitter1_->setObjectName(QStringLiteral("Splitter1"));
    splitter1_->setGeometry(tlabel_->contentsRect());
    splitter1_->setHandleWidth(2);
    splitter1_->setChildrenCollapsible(false);
    qorElements_ = new QTreeWidget(splitter1_);
    qorElements_->setObjectName(QStringLiteral("QOR_Elements"));
    qorElements_->setFrameShape(QFrame::NoFrame);
    qorElements_->setHeaderHidden(true);
    qorElements_->setColumnCount(1);
    qorElements_->setIndentation(19);
    qorElements_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qorElements_->setAutoFillBackground(true);

    value_ = new QPlainTextEdit(splitter1_);
    value_->setObjectName(QStringLiteral("Value"));
    value_->setReadOnly(true);
    value_->setFrameShape(QFrame::NoFrame);
    value_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    value_->setFont(
        FamilyFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, 12));
    // A memo's tab stops lie every 8 average characters, and the report's
    // labels are written for them: at Qt's 80 pixels the amounts wrap.
    value_->setTabStopDistance(8 * AverageCharWidth(value_->font()));

    splitter1_->setStretchFactor(0, 1);
    splitter1_->setStretchFactor(1, 0);
    splitter1_->setSizes({169, 285});
    // A style sheet here would reset the colours of the tree and the memo,
    // so the handle gets the dark shadow colour through its palette.
    QSplitterHandle* handle = splitter1_->handle(1);
    SetRole(handle, QPalette::Window, handle->palette().color(QPalette::Shadow));
    handle->setAutoFillBackground(true);
}

void TMainForm::FormCreate() {
    timer1_->start();
}

void TMainForm::AttachDialogs(TCardInit* cardInit, TCardRemErr* cardRemErr, TKomErr* komErr) {
    cardInit_ = cardInit;
    cardRemErr_ = cardRemErr;
    komErr_ = komErr;
}

void TMainForm::InitWindow() {
    RoundPanels(this);
    const bool showMonitor =
        !arguments_.empty() && (arguments_.front() == "-M" || arguments_.front() == "-m");
    kartenMonitor1_->setChecked(showMonitor);
    ShowMonitor(1, showMonitor ? 1 : 0);
    ApplyColours();
    PaintBackground();
}

void TMainForm::ApplyColours() {
    SetFixedBackground(qorElements_, QPalette::Base, ColorFromValue(Palette::Yellow));
    SetFixedBackground(value_, QPalette::Base, ColorFromValue(Palette::Cream));
    SetFixedBackground(taxIdLabel_, QPalette::Window, ColorFromValue(Palette::Cream));
    // The logo stands on the gradient, which is as light as these.
    SetFixedText(qorLabel1_);
    SetFixedText(qorLabel2_);
}

// Drawn once: the window has no paint handler that draws it again, so the
// image is the client area's background brush.
void TMainForm::PaintBackground() {
    const QSize size = client_->size();
    *background_ = QImage(size, QImage::Format_RGB32);
    background_->fill(client_->palette().color(QPalette::Window));
    GradientFill(*background_, ColorFromValue(Palette::Gold), ColorFromValue(Palette::Cream), 0, 0,
                 size.width(), size.height(), 2);
    QPalette palette = client_->palette();
    palette.setBrush(QPalette::Window, QBrush(*background_));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    // The panel keeps the plain window colour rather than inheriting the picture.
    SetRole(tlabel_, QPalette::Window, palette.color(QPalette::Button));
}

const QImage& TMainForm::Background() const {
    return *background_;
}

void TMainForm::Timer1Timer() {
    timer1_->stop();
    bool communicationError = false;
    SetNotifyWindow(this);

    loadLang(ChooseLanguage(JoinArguments(arguments_), GetLocaleCode()));

    // The certificate bytes live with the card view for the whole run, so
    // they exist whatever the scan gives.
    try {
        if (StartCard() != 0) {
            communicationError = true;
        }
    } catch (...) {
        communicationError = true;
    }
    if (communicationError && komErr_ != nullptr) {
        komErr_->show();
    }
}

void TMainForm::KartenMonitor1Click() {
    if (kartenMonitor1_->isChecked()) {
        kartenMonitor1_->setChecked(false);
        ShowMonitor(1, 0);
    } else {
        kartenMonitor1_->setChecked(true);
        ShowMonitor(1, 1);
    }
}

void TMainForm::loadLang(const std::string& code) {
    if (cardInit_ != nullptr) {
        cardInit_->SetLanguage(code);
    }
    if (cardRemErr_ != nullptr) {
        cardRemErr_->SetLanguage(code);
    }
    if (komErr_ != nullptr) {
        komErr_->SetLanguage(code);
    }
    SetLanguageCode(code);
    LoadQtTranslation(code);
    if (code == "fr" || code == "uk") {
        if (certificateMenu_ != nullptr) {
            certificateMenu_->SaveDialog().SetFilter(code == "fr"
                                                         ? "Fichier Certificat(*.crt)|*.crt"
                                                         : "Certificate file (*.crt)|*.crt");
        }
        view_.Tree().ApplyLanguage(code);
        RefreshTree();
    }
}

// A card ready while a read runs ends that read at its next step, and one
// fresh read follows it: each read starts from cleared data, so nothing of
// an earlier read is ever shown with it.
void TMainForm::CardReady() {
    if (reading_) {
        readAgain_ = true;
        return;
    }
    do {
        readAgain_ = false;
        cardPulled_ = false;
        if (komErr_ != nullptr) {
            komErr_->hide();
        }
        view_.ClearCardData();
        RefreshCardView();
        if (cardRemErr_ != nullptr) {
            cardRemErr_->hide();
        }
        reading_ = true;
        try {
            ReadCard(view_, *this, steps_);
        } catch (...) {
            reading_ = false;
            throw;
        }
        reading_ = false;
    } while (readAgain_);
    if (cardPulled_) {
        // What the abandoned read got after the removal is not the card's.
        view_.ClearCardData();
    }
    RefreshCardView();
}

void TMainForm::CardRemoved() {
    cardPulled_ = reading_;
    if (cardRemErr_ != nullptr) {
        cardRemErr_->show();
    }
    qorElements_->collapseAll();
    view_.ClearCardData();
    RefreshCardView();
}

void TMainForm::ConnectCardView() {
    steps_ = StandardReadSteps(view_, reportCommand_);
    connect(qorElements_, &QTreeWidget::currentItemChanged, this,
            [this] { Guarded([this] { QOR_ElementsChange(); }); });
    RefreshCardView();
}

// A conversion error of a month's report ends the handler after the title
// line: the window shows what the memo holds, then the error goes on to the
// general error report (Guarded).
void TMainForm::QOR_ElementsChange() {
    if (refreshing_) {
        return;
    }
    view_.SetSelected(AbsoluteIndex(*qorElements_, qorElements_->currentItem()));
    try {
        view_.QOR_ElementsChange();
    } catch (...) {
        RefreshCardView();
        throw;
    }
    RefreshCardView();
}

void TMainForm::ShowProgress() {
    if (cardInit_ != nullptr) {
        cardInit_->show();
    }
}

void TMainForm::SetProgress(int position) {
    if (cardInit_ != nullptr) {
        cardInit_->SetProgress(position);
    }
}

void TMainForm::HideProgress() {
    if (cardInit_ != nullptr) {
        cardInit_->hide();
    }
}

void TMainForm::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void TMainForm::ShowCommunicationError() {
    if (komErr_ != nullptr) {
        komErr_->show();
    }
}

void TMainForm::RefreshCardView() {
    RefreshTree();
    RefreshValue();
    SetTaxIdCaption(view_.TaxIdLabel());
    zertifikat1_->menuAction()->setVisible(view_.Zertifikat1Visible());
}

// Month nodes are the last nodes in display order, so the widget follows the
// model by adding or deleting at the end; every text is then set anew.
void TMainForm::RefreshTree() {
    const ElementTree& model = view_.Tree();
    refreshing_ = true;
    int count = NodeCount(*qorElements_);
    for (; count > model.Count(); --count) {
        delete NodeAt(*qorElements_, count - 1);
    }
    for (; count < model.Count(); ++count) {
        const int parent = model.Parent(count);
        if (parent == NoNode) {
            new QTreeWidgetItem(qorElements_);
        } else {
            new QTreeWidgetItem(NodeAt(*qorElements_, parent));
        }
    }
    int index = 0;
    for (QTreeWidgetItemIterator it(qorElements_); *it; ++it, ++index) {
        (*it)->setText(0, ShownText(model.Text(index)));
    }
    qorElements_->setCurrentItem(NodeAt(*qorElements_, view_.Selected()));
    refreshing_ = false;
}

void TMainForm::RefreshValue() {
    const std::vector<std::string> lines = view_.Value().Lines();
    QStringList shown;
    for (const std::string& line : lines) {
        shown.append(ShownText(line));
    }
    value_->setPlainText(shown.join(QLatin1Char('\n')));
    value_->moveCursor(QTextCursor::Start);
    // Wrapped lines count: each line is laid out at the memo's text width
    // and with its tab stops.
    const qreal width = value_->viewport()->width() - 2 * value_->document()->documentMargin();
    int wrapped = 0;
    for (const QString& line : shown) {
        QTextLayout layout(line, value_->font());
        layout.setTextOption(value_->document()->defaultTextOption());
        layout.beginLayout();
        while (layout.createLine().isValid()) {
            layout.lineAt(layout.lineCount() - 1).setLineWidth(width);
        }
        layout.endLayout();
        wrapped += std::max(1, layout.lineCount());
    }
    value_->setVerticalScrollBarPolicy(MemoNeedsScrollBar(wrapped) ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
}

void TMainForm::SetTaxIdCaption(const std::string& text) {
    taxIdLabel_->setText(ShownText(text));
    taxIdLabel_->resize(taxIdLabel_->sizeHint().width(), 20);
    // The label keeps its design place, so a long tax payer runs past the
    // window's edge; what is cut off there can still be read.
    const bool cut = taxIdLabel_->geometry().right() >= client_->width();
    taxIdLabel_->setToolTip(cut ? taxIdLabel_->text() : QString());
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == WM_CARD_READY) {
        Guarded([this] { CardReady(); });
        return true;
    }
    if (event->type() == WM_CARD_REMOVED) {
        Guarded([this] { CardRemoved(); });
        return true;
    }
    return QMainWindow::event(event);
}

// Between the sender and these handlers lie frames of Qt's widget library,
// which is built without exception support: an error must not unwind through
// them, so it is reported before the handler returns.
void TMainForm::Guarded(const std::function<void()>& handler) {
    DeliverGuarded(
        [&] {
            handler();
            return true;
        },
        errorPrompt_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0);
}
