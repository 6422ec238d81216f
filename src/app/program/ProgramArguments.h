// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's command line: the first argument that names an existing file
// is the read file to show, its path kept as the system gave it; the others
// are the program's texts (Windows-1252), for the monitor switch and the
// language rule, which never look at the file's path ("…/Lesungen/…" holds
// "en").

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct ProgramArguments {
    std::vector<std::string> arguments;
    QString readFile; // empty when no argument names a file
};

// raw: the arguments after the program's own path, as the system gave them.
ProgramArguments SplitProgramArguments(const QStringList& raw);
