// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's second baseline: a minimal Qt Widgets program
// that shows what the viewer's main window shows at start and nothing else:
// a window of the same size, a menu bar with the two menus, their entries,
// access keys and shortcuts (the second menu hidden until a card with a
// certificate is read), a tree with the five top
// nodes in the tree's font, an empty plain-text panel in the panel's font,
// the two logo labels and the tax payer label in their fonts, and the card
// picture as an image already at its shown size. No Qt program can show this
// window doing less, so the viewer's start-up is measured against it.

#include "app/look/ProgramArtPixels.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
QFont Font(const QString& family, const QString& fallback, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({family, fallback});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QLabel* Label(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenuBar* menu = window.menuBar();
    QMenu* view = menu->addMenu(QStringLiteral("&Ansicht"));
    view->addAction(QStringLiteral("&Karten-Monitor"))->setCheckable(true);
    view->addAction(QString::fromUtf8("&Monatsübersicht"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    view->addMenu(QStringLiteral("&Leser"));
    view->addAction(QStringLiteral("Karte &neu einlesen"))->setShortcut(QKeySequence(Qt::Key_F5));
    auto* quit = new QAction(&window);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    window.addAction(quit);
    QMenu* certificate = menu->addMenu(QStringLiteral("&Zertifikat"));
    certificate->menuAction()->setVisible(false);
    certificate->addAction(QStringLiteral("&Anzeigen"));
    QMenu* save = certificate->addMenu(QStringLiteral("&Speichern"));
    save->addAction(QString::fromUtf8("&binär"));
    save->addAction(QStringLiteral("b&ase64"));

    auto* client = new QWidget(&window);
    client->setFixedSize(652, 310);
    client->setFont(Font(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), 10));
    window.setCentralWidget(client);

    auto* tree = new QTreeWidget(client);
    tree->setGeometry(10, 10, 169, 285);
    tree->setHeaderHidden(true);
    for (const char* node :
         {"Karteninformationen", "Karteninhaber", "Sicherheit", "Buchungen", "Buchungsmonate"}) {
        tree->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf8(node)}));
    }
    auto* panel = new QPlainTextEdit(client);
    panel->setGeometry(181, 10, 283, 285);
    panel->setReadOnly(true);
    panel->setFont(Font(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), 12));

    const QFont logo = Font(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 13, true);
    Label(client, QStringLiteral("OSTRELAN"), QRect(487, 8, 131, 16), logo);
    Label(client, QStringLiteral("MODULE"), QRect(520, 30, 55, 16), logo);
    Label(client, QString(), QRect(477, 280, 0, 20), logo);

    QLabel* picture = Label(client, QString(), QRect(493, 76, 151, 168), QFont());
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(PackedCardPicture.pixels), PackedCardPicture.width,
               PackedCardPicture.height, QImage::Format_ARGB32_Premultiplied)));

    window.show();
    return QApplication::exec();
}
