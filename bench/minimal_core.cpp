// SPDX-License-Identifier: GPL-3.0-or-later
// Shows where the read benchmark's time goes: the start and end of a program
// that only creates the QCoreApplication, as vennik-dump does first.

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
