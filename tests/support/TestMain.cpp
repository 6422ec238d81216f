// SPDX-License-Identifier: GPL-3.0-or-later
// The one main of the test programs that need a Qt application.

#include "TestApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application = TestApplication(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
