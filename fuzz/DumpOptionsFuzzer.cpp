// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-dump's command line: ParseDumpOptions on any arguments (the input
// split at NUL bytes). An accepted command line never took an option for an
// option's value, names each option that takes a value once at most, and
// holds what the arguments say.

#include "DumpOptions.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {
const char* const ValueOptions[] = {"--reader", "--lang", "--pdf",  "--csv-dir",
                                    "--save",   "--open", "--from", "--to"};
// The options whose value names a file, never a standard stream.
bool NamesFile(const std::string& name) {
    return name == "--pdf" || name == "--save" || name == "--open";
}

bool TakesValue(const std::string& name) {
    return std::find(std::begin(ValueOptions), std::end(ValueOptions), name) !=
           std::end(ValueOptions);
}

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size == 0) {
        return arguments;
    }
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(argument);
    return arguments;
}

// What an accepted command line must have said: each option and the value
// it got, in the order given.
struct Given {
    std::string name;
    std::string value;
};

std::vector<Given> GivenOptions(const std::vector<std::string>& arguments) {
    std::vector<Given> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            given.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
            continue;
        }
        // Accepted, so a name that takes a value has one after it.
        FUZZ_CHECK(!TakesValue(argument) || i + 1 < arguments.size());
        if (TakesValue(argument)) {
            const std::string& value = arguments[++i];
            // An option's name is no value: "--pdf --json" would write a file
            // named "--json", "--pdf -" one named "-" (a reader may be "-").
            FUZZ_CHECK(value.rfind("--", 0) != 0);
            FUZZ_CHECK(!NamesFile(argument) || value != "-");
            given.push_back({argument, value});
        } else {
            given.push_back({argument, ""});
        }
    }
    return given;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = Arguments(data, size);
    const ParsedDumpOptions parsed = ParseDumpOptions(arguments);
    if (!parsed.error.empty()) {
        return 0;
    }
    const DumpOptions& options = parsed.options;
    std::map<std::string, std::string> values;
    for (const Given& option : GivenOptions(arguments)) {
        // A second --pdf, --save, --open, --reader, --lang, --from or --to would silently
        // replace the first.
        FUZZ_CHECK(!TakesValue(option.name) || values.count(option.name) == 0);
        values[option.name] = option.value;
    }
    const auto value = [&values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    FUZZ_CHECK(options.reader == value("--reader"));
    FUZZ_CHECK(options.lang == value("--lang"));
    FUZZ_CHECK(options.pdf == value("--pdf"));
    FUZZ_CHECK(options.csvDir == value("--csv-dir"));
    FUZZ_CHECK(options.save == value("--save"));
    FUZZ_CHECK(options.open == value("--open"));
    for (const char* file : {"--pdf", "--save", "--open"}) {
        FUZZ_CHECK(value(file) != std::optional<std::string>("-"));
    }
    // A file instead of a card: no reader, nothing saved from it.
    FUZZ_CHECK(!options.open || (!options.reader && !options.save && !options.listReaders));
    FUZZ_CHECK(!options.save || options.save != options.pdf);
    FUZZ_CHECK(options.period.first ==
               (value("--from") ? MonthCount(*value("--from")) : std::nullopt));
    FUZZ_CHECK(options.period.last == (value("--to") ? MonthCount(*value("--to")) : std::nullopt));
    FUZZ_CHECK(options.months == values.count("--months") > 0);
    FUZZ_CHECK(options.json == values.count("--json") > 0);
    FUZZ_CHECK(options.csv == values.count("--csv") > 0);
    FUZZ_CHECK(options.listReaders == values.count("--list-readers") > 0);
    FUZZ_CHECK(options.trace == values.count("--trace") > 0);
    FUZZ_CHECK(options.help == values.count("--help") > 0);
    FUZZ_CHECK(options.version == values.count("--version") > 0);
    FUZZ_CHECK(!(options.csv && options.json));
    // The folder is the output: nothing else printed or written beside it.
    FUZZ_CHECK(!options.csvDir || (!options.csv && !options.json && !options.pdf));
    FUZZ_CHECK(!options.period.first || !options.period.last ||
               *options.period.first <= *options.period.last);
    return 0;
}
