// SPDX-License-Identifier: GPL-3.0-or-later
// With pcscd not running: the connector names the failing call and its error
// in vennik.pcsc, and vennik-dump says the PC/SC service cannot be reached,
// keeping its exit code for "no reader". pcscd is started again afterwards.

#include "DumpRig.h"
#include "RigControl.h"
#include "card/PCSCConnector.h"

#include <gtest/gtest.h>

namespace {

QStringList warnings;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) {
        warnings << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
    }
}

class ServiceAbsent : public DumpRig {
protected:
    void SetUp() override {
        if (!OnRig()) {
            GTEST_SKIP() << "not running under scripts/rig";
        }
        ASSERT_TRUE(StopPcscd());
    }
    void TearDown() override {
        if (OnRig()) {
            EXPECT_TRUE(StartPcscd());
        }
    }
};

TEST_F(ServiceAbsent, ConnectorNamesTheCallAndTheError) {
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    TPCSCConnector connector;
    const bool listed = connector.ListReaders();
    qInstallMessageHandler(previous);

    EXPECT_FALSE(listed);
    EXPECT_EQ(connector.ServiceFailure(), "SCardEstablishContext: SCARD_E_NO_SERVICE");
    EXPECT_EQ(warnings, QStringList{"vennik.pcsc: SCardEstablishContext: SCARD_E_NO_SERVICE"});
}

TEST_F(ServiceAbsent, DumpSaysTheServiceCannotBeReached) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--json"}, QStringList{"--reader", "Virtual PCD 00 00"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const DumpResult result = RunDump(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.contains("vennik-dump: cannot reach the PC/SC service (pcscd): "
                                        "SCardEstablishContext: SCARD_E_NO_SERVICE\n"))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains("no card reader")) << result.err.toStdString();
    }
}

} // namespace
