// SPDX-License-Identifier: GPL-3.0-or-later
// vennik: the desktop viewer for QOR fiscal security cards.

#include "app/desktop/VennikApplication.h"
#include "app/program/InfoRequest.h"
#include "app/program/ProgramArguments.h"
#include "app/program/ProgramWindows.h"
#include "app/program/ReadScreenshot.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"
#include "card/PCSCConnector.h"
#include "card/PcscLog.h"

#include <QString>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (const auto info = InfoRequested(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    NameCategoriesInMessages();
    // The card-access module comes first, before any window: its connector
    // delivers card events to the thread that created it, this one.
    CardAccess access(std::make_unique<TPCSCConnector>());
    InstallCardAccess(&access);
    // The arguments as the user typed them: QApplication takes its own
    // (-style, -reverse, ...) out of argv, yet the monitor switch and the
    // language rule look at every argument. A read file's path stays as the
    // system gave it: in Windows-1252 it would lose its other characters.
    QStringList raw;
    for (int i = 1; i < argc; ++i) {
        raw.append(QString::fromLocal8Bit(argv[i]));
    }
    ProgramArguments arguments = SplitProgramArguments(raw);
    int code = 0;
    {
        VennikApplication app(argc, argv);
        ProgramWindows windows(access, std::move(arguments.arguments), arguments.readFile);
        if (qEnvironmentVariableIsSet("VENNIK_SCREENSHOT")) {
            SaveAfterFirstRead(windows, qEnvironmentVariable("VENNIK_SCREENSHOT"),
                               std::chrono::seconds(30));
        }
        code = QCoreApplication::exec();
    }
    InstallCardAccess(nullptr);
    return code;
}
