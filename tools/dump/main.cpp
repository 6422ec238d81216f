// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump: the viewer's scan, read sequence and node texts, headless,
// for scripts and audits.

#include "DumpExitCode.h"
#include "DumpOptions.h"
#include "DumpRun.h"
#include "card/PCSCConnector.h"
#include "card/PcscLog.h"
#include "data/record/RecordModuleLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// With standard output closed, the next file the program opens (pcscd's
// socket, a module) would get its descriptor and the dump written into it.
// A descriptor held there read-only keeps the slot taken, and writing the
// dump fails as on the closed output: EBADF.
void HoldClosedStandardOutput() {
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        int held = open("/dev/null", O_RDONLY);
        if (held == STDIN_FILENO) {
            held = open("/dev/null", O_RDONLY);
        }
        if (held > STDOUT_FILENO) {
            dup2(held, STDOUT_FILENO);
            close(held);
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    HoldClosedStandardOutput();
    // A pipe whose reader has gone is a write that failed, told with its
    // reason and exit code 8, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedDumpOptions parsed = ParseDumpOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "vennik-dump: " << parsed.error << "\n\n" << DumpUsage();
        return DumpExit::BadUsage;
    }
    const auto run = [&parsed] {
        NameCategoriesInMessages();
        // A read file needs no PC/SC service: no context is opened for it.
        const DumpOptions& options = parsed.options;
        std::unique_ptr<CardConnector> connector;
        if (!options.open && (!options.compareOlder || *options.compareOlder == CardInTheReader ||
                              *options.compareNewer == CardInTheReader)) {
            connector = std::make_unique<TPCSCConnector>();
        }
        return RunDump(parsed.options, std::move(connector), std::cout, std::cerr);
    };
    if (parsed.options.pdf) {
        // The record needs QtGui's fonts: the record module, loaded for --pdf
        // alone, runs the dump in a QGuiApplication on the offscreen platform.
        // Qt sees the program's name alone: it would take options of its own
        // (-platform and the like) out of the dump's option values.
        char* programOnly[] = {argv[0], nullptr};
        // QtGui wants a private runtime folder; root's session often has
        // none, and Qt would warn on standard error.
        std::optional<QTemporaryDir> runtime;
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime.emplace();
            if (runtime->isValid()) {
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
            }
        }
        try {
            return RunWithGuiApplication(1, programOnly, run);
        } catch (const std::runtime_error& error) {
            std::cerr << "vennik-dump: " << error.what() << '\n';
            return DumpExit::ConversionFailed;
        }
    }
    // The connector's card events arrive as queued calls on this thread.
    QCoreApplication application(argc, argv);
    return run();
}
