// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"

#include "util/ProgramVersion.h"

#include <charconv>

// Holds the help text and reads the simulator's command line. ParseSimOptions walks the arguments
// once, taking plain switches first and then options that use up the next argument as their value.
// Numbers go through small helpers that give none unless the whole text is a value in range. The
// first bad argument ends the parse with a message and no options; checks that depend on several
// options wait until the loop is done.
const char* const SimUsage =
    "usage: vennik-card-sim --profile FILE [--host H] [--port P] [--log FILE]\n"
    "                       [--remove-after SECONDS] [--remove-at N] [--swap-at N] [--cycles N]\n"
    "                       [--absent SECONDS] [--delay-ms MS] [--slow] [--mute INS] [--t0]\n"
    "                       [--exit-with-parent]\n"
    "       vennik-card-sim --help | --version\n"
    "\n"
    "A virtual QOR card in the vpcd reader of pcscd, answering from a card profile.\n"
    "\n"
    "  --profile FILE          the card profile (JSON)\n"
    "  --host H, --port P      where vpcd listens; by default 127.0.0.1 and 35963,\n"
    "                          the vpcd reader of the system's pcscd\n"
    "  --log FILE              one line per command received, and what happened\n"
    "  --remove-after SECONDS  each insertion lasts this long\n"
    "  --remove-at N           the card leaves right before its N-th command\n"
    "  --swap-at N             once, before its N-th command, out and back in 50 ms\n"
    "  --cycles N              insert N times, --absent SECONDS (1) out between, then end\n"
    "  --delay-ms MS           wait before each answer\n"
    "  --slow                  answer at a contact card's speed\n"
    "  --mute INS              answer no command with instruction byte INS (hex)\n"
    "  --t0                    answer as a T=0 card: data by GET RESPONSE after 61 xx,\n"
    "                          a wrong Le told by 6C xx; the ATR offers T=0 only\n"
    "  --exit-with-parent      end when the process that started it ends\n"
    "  --help                  this text\n"
    "  --version               the program's version\n"
    "\n"
    "Standard input: insert, remove or quit, one per line.\n"
    "Exit codes: 0 ended, 2 a bad command line or profile, or a log file that\n"
    "cannot be written.\n";

std::string SimVersion() {
    return std::string("vennik-card-sim ") + VennikVersion + "\n";
}

namespace {

// std::from_chars skips no blanks and stops at the first character that does not fit. Comparing
// the end pointer therefore refuses "12x", and a number too large for long comes back as an error
// code.
std::optional<long> WholeNumber(const std::string& text, long min, long max) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// std::stod throws for text that starts with no number or is out of range; both count as bad input
// here, not as a failure of the program.
std::optional<double> Seconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // Written as a negated comparison because std::stod accepts "nan", for which value < 0.0
        // would be false. The upper limit of 365 days also refuses infinity.
        if (used != text.size() || !(value >= 0.0) || value > 86400.0 * 365) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Exactly two digits, so "B0" is 176 while "5" and "0B0" are refused. Two hex digits cannot exceed
// 255, so the cast loses nothing.
std::optional<std::uint8_t> HexByte(const std::string& text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 2 || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

// The program name must not be in args, since the first element is already read as an option. When
// an option is repeated, the last value stands.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--slow") {
            options.slow = true;
            continue;
        }
        if (name == "--t0") {
            options.t0 = true;
            continue;
        }
        if (name == "--exit-with-parent") {
            options.exitWithParent = true;
            continue;
        }
        // Neither switch ends the scan, so a bad option after --help is still reported.
        if (name == "--help" || name == "--version") {
            (name == "--help" ? options.help : options.version) = true;
            continue;
        }
        // Tested before the value is fetched, so that a misspelt option at the end is called
        // unknown and not short of a value. This list and the branches below must name the same
        // options: one listed here without a branch would be swallowed together with its value.
        const bool known = name == "--profile" || name == "--host" || name == "--port" ||
                           name == "--log" || name == "--remove-after" || name == "--absent" ||
                           name == "--remove-at" || name == "--swap-at" || name == "--cycles" ||
                           name == "--delay-ms" || name == "--mute";
        if (!known) {
            return {std::nullopt, "unknown option " + name};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, name + " needs a value"};
        }
        // The next argument is taken whatever it looks like: "--log --slow" names a log file
        // "--slow" and does not set the switch.
        const std::string& value = args[++i];
        // Builds messages such as "--port 0: not a port number". It refers to this round's name
        // and value, so it must not outlive the round.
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
            // Stored before it is checked, which does no harm because a refusal returns no options
            // at all.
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
            // These three share one range. Counting starts at 1, so 0 is refused, and the upper
            // limit fits a 32-bit int, which makes the cast below exact.
            const auto count = WholeNumber(value, 1, 1000000000);
            if (!count) {
                return bad("not a whole number of at least 1");
            }
            (name == "--cycles"    ? options.cycles
             : name == "--swap-at" ? options.swapAt
                                   : options.removeAt) = static_cast<int>(*count);
        } else if (name == "--delay-ms") {
            // Zero is allowed here, unlike for the counts above; the limit is ten minutes.
            const auto ms = WholeNumber(value, 0, 600000);
            if (!ms) {
                return bad("not a number of milliseconds");
            }
            options.delayMs = static_cast<int>(*ms);
        } else if (name == "--mute") {
            const auto instruction = HexByte(value);
            if (!instruction) {
                return bad("not an instruction byte in hex, like B0");
            }
            options.muteInstruction = *instruction;
        }
    }
    // Comes before the checks for required options, so that --help and --version work without a
    // profile.
    if (options.help || options.version) {
        return {options, ""};
    }
    if (options.profilePath.empty()) {
        return {std::nullopt, "--profile FILE is needed"};
    }
    // Each cycle needs something that takes the card out. "--cycles 3 --remove-after 5" passes,
    // while "--cycles 3" alone, or with only --swap-at, is refused.
    if (options.cycles && !options.removeAfterSeconds && !options.removeAt) {
        return {std::nullopt, "--cycles needs --remove-after or --remove-at to end an insertion"};
    }
    return {options, ""};
}
