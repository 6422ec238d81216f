// vennik-dump: the viewer's scan, read sequence and node texts, headless,
// for scripts and audits.

#include "DumpExitCode.h"
#include "DumpOptions.h"
#include "DumpRun.h"
#include "card/PCSCConnector.h"
#include "card/PcscLog.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The connector's card events arrive as queued calls on this thread.
    QCoreApplication application(argc, argv);
    NameCategoriesInMessages();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedDumpOptions parsed = ParseDumpOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "vennik-dump: " << parsed.error << "\n\n" << DumpUsage();
        return DumpExit::BadUsage;
    }
    return RunDump(parsed.options, std::make_unique<TPCSCConnector>(), std::cout, std::cerr);
}
