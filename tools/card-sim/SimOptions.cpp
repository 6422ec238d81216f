#include "SimOptions.h"

#include <charconv>

const char* const SimUsage =
    "usage: vennik-card-sim --profile FILE [--host H] [--port P] [--log FILE]\n"
    "                       [--remove-after SECONDS] [--remove-at N] [--swap-at N] [--cycles N]\n"
    "                       [--absent SECONDS] [--delay-ms MS] [--slow] [--exit-with-parent]\n"
    "standard input: insert | remove | quit, one per line\n";

namespace {

std::optional<long> WholeNumber(const std::string& text, long min, long max) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> Seconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !(value >= 0.0) || value > 86400.0 * 365) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--slow") {
            options.slow = true;
            continue;
        }
        if (name == "--exit-with-parent") {
            options.exitWithParent = true;
            continue;
        }
        const bool known = name == "--profile" || name == "--host" || name == "--port" ||
                           name == "--log" || name == "--remove-after" || name == "--absent" ||
                           name == "--remove-at" || name == "--swap-at" || name == "--cycles" ||
                           name == "--delay-ms";
        if (!known) {
            return {std::nullopt, "unknown option " + name};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, name + " needs a value"};
        }
        const std::string& value = args[++i];
        const auto bad = [&](const std::string& what) {
            return SimOptionsResult{std::nullopt, name + " " + value + ": " + what};
        };
        if (name == "--profile") {
            options.profilePath = value;
        } else if (name == "--host") {
            options.host = value;
        } else if (name == "--port") {
            const auto port = WholeNumber(value, 1, 65535);
            if (!port) {
                return bad("not a port number");
            }
            options.port = static_cast<int>(*port);
        } else if (name == "--log") {
            options.logPath = value;
        } else if (name == "--remove-after") {
            options.removeAfterSeconds = Seconds(value);
            if (!options.removeAfterSeconds) {
                return bad("not a number of seconds");
            }
        } else if (name == "--absent") {
            const auto seconds = Seconds(value);
            if (!seconds) {
                return bad("not a number of seconds");
            }
            options.absentSeconds = *seconds;
        } else if (name == "--remove-at" || name == "--swap-at" || name == "--cycles") {
            const auto count = WholeNumber(value, 1, 1000000000);
            if (!count) {
                return bad("not a whole number of at least 1");
            }
            (name == "--cycles"    ? options.cycles
             : name == "--swap-at" ? options.swapAt
                                   : options.removeAt) = static_cast<int>(*count);
        } else if (name == "--delay-ms") {
            const auto ms = WholeNumber(value, 0, 600000);
            if (!ms) {
                return bad("not a number of milliseconds");
            }
            options.delayMs = static_cast<int>(*ms);
        }
    }
    if (options.profilePath.empty()) {
        return {std::nullopt, "--profile FILE is needed"};
    }
    if (options.cycles && !options.removeAfterSeconds && !options.removeAt) {
        return {std::nullopt, "--cycles needs --remove-after or --remove-at to end an insertion"};
    }
    return {options, ""};
}
