// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump: the viewer's scan, read sequence and node texts, headless,
// for scripts and audits.

#include "DumpExitCode.h"
#include "DumpOptions.h"
#include "DumpRun.h"
#include "card/PCSCConnector.h"
#include "card/PcscLog.h"
#include "data/AuditRecordModule.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedDumpOptions parsed = ParseDumpOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "vennik-dump: " << parsed.error << "\n\n" << DumpUsage();
        return DumpExit::BadUsage;
    }
    const auto run = [&parsed] {
        NameCategoriesInMessages();
        return RunDump(parsed.options, std::make_unique<TPCSCConnector>(), std::cout, std::cerr);
    };
    if (parsed.options.pdf) {
        // The record needs QtGui's fonts: the record module, loaded for --pdf
        // alone, runs the dump in a QGuiApplication on the offscreen platform.
        try {
            return RunWithGuiApplication(argc, argv, run);
        } catch (const std::runtime_error& error) {
            std::cerr << "vennik-dump: " << error.what() << '\n';
            return DumpExit::ConversionFailed;
        }
    }
    // The connector's card events arrive as queued calls on this thread.
    QCoreApplication application(argc, argv);
    return run();
}
