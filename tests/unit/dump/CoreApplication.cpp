// The card monitor's debounce timer needs an event loop: one QCoreApplication
// for the whole test run.

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
class CoreApplication : public testing::Environment {
public:
    void SetUp() override { app_ = new QCoreApplication(argc_, argv_); }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char name_[16] = "unit_dump";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = nullptr;
};

const auto* const registered = testing::AddGlobalTestEnvironment(new CoreApplication);
} // namespace
