// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/InfoRequest.h"

#include "util/ProgramVersion.h"

// Picks the text for the options that are answered without starting the viewer. The arguments are
// searched in order and the first match returns at once, so "--version --help" gives the version.
// Only a whole, exact argument matches: "--help=x" gives none, as does an empty list. Nothing is
// printed here; both texts end in a line break, so the caller can write them as they are.
std::optional<std::string> InfoRequested(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return ViewerUsage();
        }
        if (argument == "--version") {
            return ViewerVersion();
        }
    }
    return std::nullopt;
}

std::string ViewerUsage() {
    // The literals join into one string. The text repeats rules kept elsewhere and must change
    // with them: the choice of FILE is made in SplitProgramArguments, and the exit codes 0, 1 and
    // 2 come from Save in ReadScreenshot.cpp.
    return "usage: vennik [-M] [en | fr] [FILE]\n"
           "       vennik --help | --version\n"
           "\n"
           "Shows the data of a QOR fiscal security card in any PC/SC reader: its element\n"
           "tree beside a text panel, the monthly turnover reports and the certificate,\n"
           "and logs every command exchanged with the card in the card monitor.\n"
           "\n"
           "  FILE       a read saved with \"Datei > Lesung speichern\" (.vennik): shown\n"
           "             instead of the card until a card is put in or F5 reads the card;\n"
           "             the first argument that names an existing file. Its path takes\n"
           "             no part in the monitor switch or the language rule\n"
           "  -M, -m     as the first argument but FILE: show the card monitor from the\n"
           "             start\n"
           "  en, fr     English or French texts. The arguments are searched as one text,\n"
           "             \"en\" first, so any argument that contains \"en\" gives English.\n"
           "             Without either the locale decides: German for de, French for\n"
           "             fr, English for any other language\n"
           "  -h, --help this text\n"
           "  --version  the program's version\n"
           "\n"
           "Environment: LC_ALL, LC_MESSAGES, LANG (the first set) give the locale.\n"
           "VENNIK_SCREENSHOT=FILE saves the main window as FILE once the card is read\n"
           "(or the read file named is shown), and ends: 0 saved, 1 no card read within\n"
           "30 s, 2 the file cannot be written.\n";
}

std::string ViewerVersion() {
    // Starting from a std::string makes each + join text, which two plain character pointers could
    // not do.
    return std::string("vennik ") + VennikVersion + "\n";
}
