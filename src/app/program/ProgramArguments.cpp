// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/ProgramArguments.h"

#include "util/Windows1252.h"

#include <QFileInfo>

// Sorts the arguments in one pass, keeping their order: the first existing file becomes readFile;
// later files, folders and empty arguments stay among the texts.
ProgramArguments SplitProgramArguments(const QStringList& raw) {
    ProgramArguments split;
    for (const QString& argument : raw) {
        if (split.readFile.isEmpty() && !argument.isEmpty() && QFileInfo(argument).isFile()) {
            split.readFile = argument;
        } else {
            split.arguments.push_back(Cp1252(argument.toStdString()));
        }
    }
    return split;
}
