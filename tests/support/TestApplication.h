// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt application a test program runs its tests in, made before
// GoogleTest starts and kept until every test has run: timers, queued calls
// and widgets need one. The shared main calls it; each program that wants
// more than a QCoreApplication defines its own.

#include <QCoreApplication>

#include <memory>

std::unique_ptr<QCoreApplication> TestApplication(int& argc, char** argv);
