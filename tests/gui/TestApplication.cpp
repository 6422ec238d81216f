// SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests share one QApplication for the whole run.

#include "TestApplication.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> TestApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}
