// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's empty-window baseline: a minimal Qt Widgets program
// showing one empty window the size of the viewer's main window.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(652, 310);
    window.show();
    return QApplication::exec();
}
