// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target from the example cards: the
// read sequence runs against each card through the virtual card's command
// handling, and each exchange becomes a seed of the target that decodes it.
//
//     vennik_fuzz_seeds fuzz/corpus

#include "CardProfile.h"
#include "ChannelCommands.h"
#include "ExampleCards.h"
#include "Replay.h"
#include "ReplayCard.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "card/CertificateCard.h"
#include "card/T0Procedure.h"
#include "data/CertificateData.h"
#include "data/DataObjectReaders.h"
#include "data/MonthReport.h"
#include "data/ReportCommand.h"
#include "data/StatusReader.h"
#include "util/HexText.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Byte 0 of a decoder seed: whether the rest is raw answer data or hex text.
constexpr std::uint8_t ChannelForm = 0;
constexpr std::uint8_t TextForm = 1;
// The first chunk of each simulator seed, ahead of the commands.
constexpr std::uint8_t PowerOn = 1;
// Serves both as the key number read from the card and as byte 0 of the key seed, so the replayed
// answers belong to the key file the target asks for.
constexpr std::int32_t SeedKey = 1;

class SeedWriter {
public:
    explicit SeedWriter(fs::path root) : root_(std::move(root)) {}

    void Write(const std::string& target, const std::string& name,
               const std::vector<std::uint8_t>& bytes) const {
        const fs::path folder = root_ / target;
        fs::create_directories(folder);
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A stream that did not open fails the write as well, so this one check reports both.
        if (!out) {
            throw std::runtime_error("cannot write " + (folder / name).string());
        }
    }

    // A decoder seed: the answer without its status word, as the channel hands
    // it over and as lenient text.
    void WriteAnswer(const std::string& target, const std::string& name,
                     const Bytes& answer) const {
        // A bare status word holds no data to decode, and the cut of two bytes below needs at
        // least two. An answer 14 20 90 00 becomes the seed 00 14 20, its first byte being the
        // form.
        if (answer.size() <= 2) {
            return;
        }
        const std::string data(answer.begin(), answer.end() - 2);
        std::vector<std::uint8_t> seed{ChannelForm};
        seed.insert(seed.end(), data.begin(), data.end());
        Write(target, name, seed);
        const std::string text = BytesToHexText(data);
        seed = {TextForm};
        seed.insert(seed.end(), text.begin(), text.end());
        Write(target, name + "-text", seed);
    }

private:
    fs::path root_;
};

// Status words stay in, unlike in WriteAnswer: the replay stands for the card, and the channel
// steers by them.
std::vector<Chunk> Answers(const ConnectorDouble& connector) {
    std::vector<Chunk> answers;
    for (const auto& exchange : connector.exchanges) {
        answers.push_back(exchange.answer);
    }
    return answers;
}

std::string BcdMonth(const YearMonth& month) {
    // Kept in a variable because begin and end must come from the same object; two calls could
    // return two temporaries.
    const Bytes bcd = month.Bcd();
    return std::string(bcd.begin(), bcd.end());
}

// The report command for a fixed moment, so the seeds do not change by date.
std::string ReportCommandText(const YearMonth& first, const YearMonth& last) {
    ReportCommand command([] { return ReportClockReading{2025, 3, 14, 9, 30}; });
    return MonthReportCommandText(command, BcdMonth(first), BcdMonth(last));
}

// Runs the whole read sequence on one virtual card, so its state carries from step to step. Each
// step clears the exchanges, talks to the card and then adds its commands to the list that ends up
// as the simulator seed. A step that skips keepCommands would be missing from that seed.
void WriteCardSeeds(const SeedWriter& seeds, std::uint8_t cardIndex, const std::string& cardName,
                    const CardProfile& profile) {
    VirtualCard virtualCard(profile);
    // The function holds a reference, so virtualCard has to be declared before card and outlive
    // it.
    ReplayCard card([&virtualCard](const Bytes& command) { return virtualCard.Answer(command); });
    ConnectorDouble& connector = card.Connector();
    std::vector<Chunk> commands{{PowerOn}};
    const auto keepCommands = [&] {
        for (const auto& exchange : connector.exchanges) {
            commands.push_back(exchange.command);
        }
    };
    std::string response;
    const auto getData = [&](const std::string& command, const std::string& target,
                             const std::string& name) {
        // Without this, the commands of earlier steps would be kept a second time.
        connector.exchanges.clear();
        card.Access().ExchangeApdu(command, response);
        keepCommands();
        // Takes the last exchange, so the command must have drawn at least one answer.
        seeds.WriteAnswer(target, name, connector.exchanges.back().answer);
    };

    // The selection leaves its command in the simulator seed, but its answer makes no seed of its
    // own.
    connector.exchanges.clear();
    card.Access().ExchangeApdu(CardAccess::SelectQorCommand, response);
    keepCommands();
    getData(StatusCommand, "status", cardName);
    getData(HashLengthCommand, "hash_length", cardName);
    getData(CryptoAlgorithmsCommand, "crypto_algorithms", cardName);

    // The key target plays its replay from the first SELECT on, so the answers to earlier commands
    // must be gone.
    connector.exchanges.clear();
    std::string part1;
    std::string part2;
    ReadKeyRecord(card.Access(), SeedKey, part1, part2);
    keepCommands();
    std::vector<std::uint8_t> keySeed{static_cast<std::uint8_t>(SeedKey)};
    const std::vector<std::uint8_t> keyReplay = WriteReplay(Answers(connector));
    keySeed.insert(keySeed.end(), keyReplay.begin(), keyReplay.end());
    seeds.Write("key_record", cardName, keySeed);

    connector.exchanges.clear();
    std::vector<std::uint8_t> certificate(CertificateBufferSize);
    std::int32_t count = 0;
    ReadCertificate(card.Access(), certificate.data(),
                    static_cast<std::int32_t>(certificate.size()), &count);
    keepCommands();
    seeds.Write("certificate", cardName, WriteReplay(Answers(connector)));
    // count stays 0 unless the read sets it, and then there is no certificate to seed. Otherwise
    // the buffer is cut to the bytes read, so the unused rest of it does not end up in the seed.
    if (count > 0) {
        certificate.resize(static_cast<std::size_t>(count));
        seeds.Write("certificate_details", cardName, certificate);
    }

    getData(BookedMonthsCommand, "booked_months", cardName);
    // front and back need at least one month. A card with three months gives one report over the
    // whole range and then month0 to month2, each with the same first and last month.
    if (!profile.months.empty()) {
        getData(ReportCommandText(profile.months.front().month, profile.months.back().month),
                "report", cardName + "-all");
        for (std::size_t i = 0; i < profile.months.size(); ++i) {
            const YearMonth& month = profile.months[i].month;
            getData(ReportCommandText(month, month), "report",
                    cardName + "-month" + std::to_string(i));
        }
    }

    std::vector<std::uint8_t> simSeed{cardIndex};
    const std::vector<std::uint8_t> simReplay = WriteReplay(commands);
    simSeed.insert(simSeed.end(), simReplay.begin(), simReplay.end());
    seeds.Write("card_sim", cardName, simSeed);

    // Index 0 is the power-on chunk, so the card's first real command is command1.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string text =
            BytesToHexText(std::string(commands[i].begin(), commands[i].end()));
        seeds.Write("hex_text", cardName + "-command" + std::to_string(i),
                    std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

// The answers of the card speaking T=0 to each command of the channel
// target, with the certificate selected so a page of it can be read; and
// the commands that card got, for the simulator target.
void WriteT0Seeds(const SeedWriter& seeds, std::uint8_t cardIndex, const std::string& cardName,
                  CardProfile profile) {
    // The profile is passed by value, so this changes a copy and the caller's profile stays as it
    // was.
    SpeakT0(profile);
    std::vector<Chunk> commands{{PowerOn}};
    for (std::uint8_t i = 0; i < ChannelCommands.size(); ++i) {
        // A new card for each command: every channel seed starts from the same state, with just
        // the certificate selected. The simulator seed, in contrast, strings all the commands
        // together after a single power-on.
        VirtualCard virtualCard(profile);
        const Chunk selectCertificate{0x00, 0xA4, 0x00, 0x0C, 0x02, 0x11, 0x10};
        // Sent to the card directly, not through the channel, so it is not among the exchanges.
        // That keeps its answer out of the channel seed, whose first answer must belong to the
        // command under test, and is why the command is added to the list by hand.
        virtualCard.Answer(selectCertificate);
        commands.push_back(selectCertificate);
        ReplayCard card(
            [&virtualCard](const Bytes& command) { return virtualCard.Answer(command); });
        std::string response;
        card.Access().ExchangeApdu(ChannelCommands[i], response);
        for (const auto& exchange : card.Connector().exchanges) {
            commands.push_back(exchange.command);
        }
        // The target takes byte 0 modulo the number of commands; i is below that number, so it
        // picks the same command again.
        std::vector<std::uint8_t> seed{i};
        const std::vector<std::uint8_t> replay = WriteReplay(Answers(card.Connector()));
        seed.insert(seed.end(), replay.begin(), replay.end());
        seeds.Write("channel", cardName + "-t0-command" + std::to_string(i), seed);
    }
    // The T=0 variants follow the plain cards in byte 0: with four example cards, card 2 is 2 in
    // WriteCardSeeds and 6 here.
    std::vector<std::uint8_t> simSeed{
        static_cast<std::uint8_t>(cardIndex + ExampleCardNames.size())};
    const std::vector<std::uint8_t> simReplay = WriteReplay(commands);
    simSeed.insert(simSeed.end(), simReplay.begin(), simReplay.end());
    seeds.Write("card_sim", cardName + "-t0", simSeed);
}

// A card that answers 61 xx to every GET RESPONSE, one answer past the last
// round the channel sends.
void WriteEndlessSeed(const SeedWriter& seeds) {
    // One answer for the command itself, one for each round, and one more that the channel must
    // leave unread. Byte 0 picks the first command.
    const std::vector<Chunk> answers(t0::MaxGetResponseRounds + 2, Chunk{0x61, 0x10});
    std::vector<std::uint8_t> seed{0};
    const std::vector<std::uint8_t> replay = WriteReplay(answers);
    seed.insert(seed.end(), replay.begin(), replay.end());
    seeds.Write("channel", "endless-61", seed);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vennik_fuzz_seeds OUTPUT_DIR\n";
        return 2;
    }
    const SeedWriter seeds{fs::path(argv[1])};
    // The index becomes byte 0 of the simulator seeds, so it has to follow the order of
    // ExampleCardNames.
    for (std::uint8_t i = 0; i < ExampleCardNames.size(); ++i) {
        const std::string name = ExampleCardNames[i];
        const CardProfile profile =
            LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name + ".json");
        WriteCardSeeds(seeds, i, name, profile);
        WriteT0Seeds(seeds, i, name, profile);
    }
    WriteEndlessSeed(seeds);
    // Lower case, single digits, doubled blanks and a letter that is no hex digit, to seed the
    // parser with text other than tidy byte pairs.
    const std::string lenient = "c1 1 03  C2 3 31 2E 30 9 0 x";
    seeds.Write("hex_text", "lenient", std::vector<std::uint8_t>(lenient.begin(), lenient.end()));
    return 0;
}
