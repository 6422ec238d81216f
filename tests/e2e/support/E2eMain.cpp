// Entry of the end-to-end tests: the connector's events arrive as queued calls,
// so the tests run on a thread with a Qt application.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
