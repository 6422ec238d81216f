// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump --save and --open in process: each example card dumped over a
// connector double answering as the virtual card and saved beside the
// output, then the file dumped with no connector at all. The outputs are
// the card's but for the one line or key naming the file; what makes no
// sense without a card is never asked of a connector.

#include "CardProfile.h"
#include "ConnectorDouble.h"
#include "DumpExitCode.h"
#include "DumpRun.h"
#include "VirtualCard.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct DumpOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

DumpOutcome Dump(const DumpOptions& options, std::unique_ptr<CardConnector> connector) {
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunDump(options, std::move(connector), out, err);
    return {exitCode, out.str(), err.str()};
}

// The output with the line or key that names a read file taken out: the
// text's line, the JSON's key in the "read" object.
std::string WithoutFileNamed(const std::string& output, const std::string& naming) {
    const std::size_t at = output.find(naming);
    if (at == std::string::npos) {
        return output;
    }
    const std::size_t end =
        naming.back() == '{' ? output.find('}', at) + 1 : output.find('\n', at) + 1;
    return output.substr(0, at) + output.substr(end);
}

struct Form {
    const char* name;
    bool json;
    bool csv;
    bool months;
    const char* namingLine; // "" for the CSV, which names no file
};

TEST(DumpReadFile, OpenedFileDumpsAsTheCardWithoutAConnector) {
    const Form forms[] = {{"text", false, false, true, "Read file: "},
                          {"json", true, false, true, ", \"readFile\": {"},
                          {"csv", false, true, false, ""}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"demo.json", "large-cert.json", "no-months.json", "no-country.json"}) {
        for (const bool t0 : {false, true}) {
            CardProfile profile = LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name);
            if (t0) {
                SpeakT0(profile);
            }
            VirtualCard card(profile);
            for (const Form& form : forms) {
                SCOPED_TRACE(std::string(name) + (t0 ? " T=0 " : " ") + form.name);
                const std::string path =
                    folder.filePath(QString("%1-%2.vennik").arg(t0).arg(form.name)).toStdString();
                DumpOptions options;
                options.lang = "fr";
                options.json = form.json;
                options.csv = form.csv;
                options.months = form.months;
                options.save = path;
                auto connector = std::make_unique<ConnectorDouble>();
                connector->readers = {"Lecteur 00 00"};
                DoubleCard inserted;
                inserted.atr = profile.atr;
                inserted.protocol = t0 ? 1 : 2;
                inserted.answer = [&card](const Bytes& command) { return card.Answer(command); };
                connector->cards[0] = inserted;
                const DumpOutcome live = Dump(options, std::move(connector));
                ASSERT_EQ(live.exitCode, DumpExit::Read) << live.err;

                options.save.reset();
                options.lang.reset();
                options.open = path;
                const DumpOutcome opened = Dump(options, nullptr);
                ASSERT_EQ(opened.exitCode, DumpExit::Read) << opened.err;
                EXPECT_EQ(opened.err, live.err);
                if (*form.namingLine == '\0') {
                    EXPECT_EQ(opened.out, live.out);
                    continue;
                }
                EXPECT_NE(opened.out, live.out);
                EXPECT_EQ(WithoutFileNamed(opened.out, form.namingLine), live.out);
                QFile file(QString::fromStdString(path));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const std::string digest = QJsonDocument::fromJson(file.readAll())
                                               .object()
                                               .value("sha256")
                                               .toString()
                                               .toStdString();
                EXPECT_EQ(digest.size(), 64u);
                EXPECT_NE(opened.out.find(form.json ? "\"sha256\": \"" + digest + "\""
                                                    : "Read file: " + path + ", SHA-256 " + digest +
                                                          "\n"),
                          std::string::npos)
                    << opened.out.substr(0, 300);
            }
        }
    }
}

// A file refused: its reason in the language asked for, exit code 9, and
// nothing on standard output.
TEST(DumpReadFile, RefusedFileHasItsOwnExitCode) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string notJson = folder.filePath("not-json.vennik").toStdString();
    {
        QFile file(QString::fromStdString(notJson));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vennik-read 1\n");
    }
    const struct {
        std::string path;
        const char* lang;
        std::string err;
    } cases[] = {
        {notJson, "de", "vennik-dump: " + notJson + ": Die Datei ist kein JSON: "},
        {folder.filePath("missing.vennik").toStdString(), "en",
         "vennik-dump: " + folder.filePath("missing.vennik").toStdString() +
             ": The file cannot be read: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DumpOptions options;
        options.open = c.path;
        options.lang = c.lang;
        const DumpOutcome run = Dump(options, nullptr);
        EXPECT_EQ(run.exitCode, DumpExit::ReadFileRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

} // namespace
