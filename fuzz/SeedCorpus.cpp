// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target from the example cards: the
// read sequence runs against each card through the virtual card's command
// handling, and each exchange becomes a seed of the target that decodes it.
//
//     vennik_fuzz_seeds fuzz/corpus

#include "CardProfile.h"
#include "CardReadInput.h"
#include "ChannelCommands.h"
#include "ExampleCards.h"
#include "KeptReadFile.h"
#include "Replay.h"
#include "ReplayCard.h"
#include "VirtualCard.h"
#include "card/CardAccess.h"
#include "card/CertificateCard.h"
#include "card/T0Procedure.h"
#include "data/certificate/CertificateData.h"
#include "data/read/DataObjectReaders.h"
#include "data/read/StatusReader.h"
#include "data/reports/MonthReport.h"
#include "data/reports/ReportCommand.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Byte 0 of a decoder seed says how the rest is written: the raw answer bytes, or the same bytes
// as hex text.
constexpr std::uint8_t ChannelForm = 0;
constexpr std::uint8_t TextForm = 1;
// A chunk of this one byte heads the command lists written for card_sim, ahead of the first real
// command.
constexpr std::uint8_t PowerOn = 1;
// The number is both the key read from the card and byte 0 of the key_record seed, so it has to
// fit in one byte.
constexpr std::int32_t SeedKey = 1;

// Files land under root/target/name. A second seed of the same name in a target overwrites the
// first, so callers build names from the card and the step. Files from an earlier run that are not
// written again stay where they are.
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
        // A file that did not open leaves the stream failed as well, so this one check covers both
        // the open and the write.
        if (!out) {
            throw std::runtime_error("cannot write " + (folder / name).string());
        }
    }

    // A decoder seed: the answer without its status word, as the channel hands
    // it over and as lenient text.
    void WriteAnswer(const std::string& target, const std::string& name,
                     const Bytes& answer) const {
        // Two bytes are just the status word, as in a refusal of 6A 88, and give a decoder nothing
        // to read. The check also keeps end() - 2 below from stepping before the start of a
        // shorter answer.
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

// The commands are dropped: a replay hands out answers by position, so their order has to stay
// that of the exchanges.
std::vector<Chunk> Answers(const ConnectorDouble& connector) {
    std::vector<Chunk> answers;
    for (const auto& exchange : connector.exchanges) {
        answers.push_back(exchange.answer);
    }
    return answers;
}

// The string holds raw BCD bytes, not digits: 12/2024 becomes the three bytes 20 24 12. It is
// built from iterators, so a zero byte does not end it.
std::string BcdMonth(const YearMonth& month) {
    const Bytes bcd = month.Bcd();
    return std::string(bcd.begin(), bcd.end());
}

// The report command for a fixed moment, so the seeds do not change by date.
std::string ReportCommandText(const YearMonth& first, const YearMonth& last) {
    ReportCommand command([] { return ReportClockReading{2025, 3, 14, 9, 30}; });
    return MonthReportCommandText(command, BcdMonth(first), BcdMonth(last));
}

// One virtual card serves the whole sequence, so what a command selects stays selected for the
// next. The exchange list is emptied before each step, which leaves a step's seed with its own
// answers, while commands gathers those of the whole run for the card_sim and hex_text seeds at
// the end.
void WriteCardSeeds(const SeedWriter& seeds, std::uint8_t cardIndex, const std::string& cardName,
                    const CardProfile& profile) {
    VirtualCard virtualCard(profile);
    // The lambda holds virtualCard by reference, so virtualCard has to be declared before card and
    // outlive it.
    ReplayCard card([&virtualCard](const Bytes& command) { return virtualCard.Answer(command); });
    ConnectorDouble& connector = card.Connector();
    std::vector<Chunk> commands{{PowerOn}};
    const auto keepCommands = [&] {
        for (const auto& exchange : connector.exchanges) {
            commands.push_back(exchange.command);
        }
    };
    std::string response;
    // Runs one command and takes the answer of its last exchange as the seed. back() needs at
    // least one exchange, and without the clear it could pick up an answer of the step before.
    const auto getData = [&](const std::string& command, const std::string& target,
                             const std::string& name) {
        connector.exchanges.clear();
        card.Access().ExchangeApdu(command, response);
        keepCommands();
        seeds.WriteAnswer(target, name, connector.exchanges.back().answer);
    };

    connector.exchanges.clear();
    // The selection comes before the data commands. Its answer makes no decoder seed, but its
    // command still goes into the list for card_sim.
    card.Access().ExchangeApdu(CardAccess::SelectQorCommand, response);
    keepCommands();
    getData(StatusCommand, "status", cardName);
    getData(HashLengthCommand, "hash_length", cardName);
    getData(CryptoAlgorithmsCommand, "crypto_algorithms", cardName);

    connector.exchanges.clear();
    std::string part1;
    std::string part2;
    // The two parts are not used here; the call is made for the exchanges it leaves in the
    // connector.
    ReadKeyRecord(card.Access(), SeedKey, part1, part2);
    keepCommands();
    std::vector<std::uint8_t> keySeed{static_cast<std::uint8_t>(SeedKey)};
    const std::vector<std::uint8_t> keyReplay = WriteReplay(Answers(connector));
    keySeed.insert(keySeed.end(), keyReplay.begin(), keyReplay.end());
    seeds.Write("key_record", cardName, keySeed);

    // One read gives two seeds: the answers as they came from the card, and below them the
    // certificate put together from them.
    connector.exchanges.clear();
    std::vector<std::uint8_t> certificate(CertificateBufferSize);
    std::int32_t count = 0;
    ReadCertificate(card.Access(), certificate.data(),
                    static_cast<std::int32_t>(certificate.size()), &count);
    keepCommands();
    seeds.Write("certificate", cardName, WriteReplay(Answers(connector)));
    // The buffer has its full size until here. Cutting it to count keeps the unused zero bytes out
    // of the seed, and a card without a certificate gets no certificate_details seed.
    if (count > 0) {
        certificate.resize(static_cast<std::size_t>(count));
        seeds.Write("certificate_details", cardName, certificate);
    }

    getData(BookedMonthsCommand, "booked_months", cardName);
    // front() and back() are undefined on an empty list, so a card without booked months gets no
    // report seeds.
    if (!profile.months.empty()) {
        getData(ReportCommandText(profile.months.front().month, profile.months.back().month),
                "report", cardName + "-all");
        for (std::size_t i = 0; i < profile.months.size(); ++i) {
            const YearMonth& month = profile.months[i].month;
            // The same month as first and last asks for a period of one month; the -all seed above
            // spans the first listed month to the last.
            getData(ReportCommandText(month, month), "report",
                    cardName + "-month" + std::to_string(i));
        }
    }

    // Byte 0 picks the card by its place in ExampleCardNames; the commands follow in the replay
    // format, the power-on chunk first.
    std::vector<std::uint8_t> simSeed{cardIndex};
    const std::vector<std::uint8_t> simReplay = WriteReplay(commands);
    simSeed.insert(simSeed.end(), simReplay.begin(), simReplay.end());
    seeds.Write("card_sim", cardName, simSeed);

    // Index 0 is the power-on chunk, so the card's first real command is in the seed named
    // -command1.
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
    // profile is the function's own copy, so the change to T=0 does not reach the caller, which
    // goes on to use its profile for other seeds.
    SpeakT0(profile);
    std::vector<Chunk> commands{{PowerOn}};
    for (std::uint8_t i = 0; i < ChannelCommands.size(); ++i) {
        // A new card for each command, so nothing an earlier one selected or left half read shows
        // in the answers to the next.
        VirtualCard virtualCard(profile);
        const Chunk selectCertificate{0x00, 0xA4, 0x00, 0x0C, 0x02, 0x11, 0x10};
        // The selection goes straight to the virtual card, past the connector. It is therefore not
        // among the exchanges, and the channel seed begins with the answer to the command under
        // test. The card_sim list needs it all the same, so it is added by hand below.
        virtualCard.Answer(selectCertificate);
        commands.push_back(selectCertificate);
        ReplayCard card(
            [&virtualCard](const Bytes& command) { return virtualCard.Answer(command); });
        std::string response;
        card.Access().ExchangeApdu(ChannelCommands[i], response);
        for (const auto& exchange : card.Connector().exchanges) {
            commands.push_back(exchange.command);
        }
        // Byte 0 is the index into ChannelCommands, which ties the recorded answers to the command
        // that drew them.
        std::vector<std::uint8_t> seed{i};
        const std::vector<std::uint8_t> replay = WriteReplay(Answers(card.Connector()));
        seed.insert(seed.end(), replay.begin(), replay.end());
        seeds.Write("channel", cardName + "-t0-command" + std::to_string(i), seed);
    }
    // Indexes from ExampleCardNames.size() on mean the same cards speaking T=0: with four cards,
    // card 1 would be 1 as it is and 5 here.
    std::vector<std::uint8_t> simSeed{
        static_cast<std::uint8_t>(cardIndex + ExampleCardNames.size())};
    const std::vector<std::uint8_t> simReplay = WriteReplay(commands);
    simSeed.insert(simSeed.end(), simReplay.begin(), simReplay.end());
    seeds.Write("card_sim", cardName + "-t0", simSeed);
}

// A card that answers 61 xx to every GET RESPONSE, one answer past the last
// round the channel sends.
void WriteEndlessSeed(const SeedWriter& seeds) {
    // The 2 is one answer for the command itself and one past the last round: with a limit of 10
    // rounds the list would hold 12 answers.
    const std::vector<Chunk> answers(t0::MaxGetResponseRounds + 2, Chunk{0x61, 0x10});
    std::vector<std::uint8_t> seed{0};
    const std::vector<std::uint8_t> replay = WriteReplay(answers);
    seed.insert(seed.end(), replay.begin(), replay.end());
    seeds.Write("channel", "endless-61", seed);
}

// A seed of the card read targets: byte 0, then the answers profile's card
// gives in place of the example card's own.
std::vector<std::uint8_t> CardReadSeed(std::uint8_t byte0, const std::vector<Chunk>& answers) {
    std::vector<std::uint8_t> seed{byte0};
    const std::vector<std::uint8_t> replay = WriteReplay(answers);
    seed.insert(seed.end(), replay.begin(), replay.end());
    return seed;
}

// The three targets read the same seed layout, so one set of answers serves them all.
void WriteCardReadSeeds(const SeedWriter& seeds, const std::string& name, std::uint8_t byte0,
                        const std::vector<Chunk>& answers) {
    for (const char* target : {"month_reports", "dump_text", "month_overview"}) {
        seeds.Write(target, name, CardReadSeed(byte0, answers));
    }
}

// Byte 0 of a card read seed is made of bit fields: the example card in bits 0-1 and the language
// in bits 2-3. A card index of 4 or more would run into the language. month_overview also takes
// the ends of its period from bits 4-5 and 6-7.
constexpr std::uint8_t Demo = 0;
constexpr std::uint8_t French = 1 << 2;
constexpr std::uint8_t English = 2 << 2;

// answers with every chunk but those of the kept slots emptied, so the example card
// gives those answers itself, and none after the last one kept.
std::vector<Chunk> Only(std::vector<Chunk> answers, std::initializer_list<std::size_t> kept) {
    // Slots are emptied rather than erased, as an answer is matched by its position. Five answers
    // with slot 1 kept become an empty chunk, answer 1 and three empty chunks, and the loop below
    // then cuts the three at the end.
    for (std::size_t slot = 0; slot < answers.size(); ++slot) {
        if (std::find(kept.begin(), kept.end(), slot) == kept.end()) {
            answers[slot].clear();
        }
    }
    while (!answers.empty() && answers.back().empty()) {
        answers.pop_back();
    }
    return answers;
}

// Positions in the list RecordedAnswers gives. The answers written out by hand below count on the
// same order: their first chunk is empty for the status, and the second is the list of months.
constexpr std::size_t StatusSlot = 0;
constexpr std::size_t MonthsSlot = 1;

// The demo card changed as a case of an output's fault needs it; the demo
// card itself gives every answer the change leaves alone.
void WriteChangedDemoSeeds(const SeedWriter& seeds, const CardProfile& demo) {
    // Each call starts from a fresh copy of demo, so the changes do not add up from one seed to
    // the next.
    const auto changed = [&demo](const std::function<void(CardProfile&)>& change) {
        CardProfile profile = demo;
        change(profile);
        return RecordedAnswers(profile);
    };
    // order is captured by value because the inner lambda is called after this one has returned.
    // The indexes are not checked: the demo card needs at least five months for the 4 used below.
    const auto reordered = [&demo](std::vector<std::size_t> order) {
        return [&demo, order](CardProfile& profile) {
            profile.months.clear();
            for (const std::size_t k : order) {
                profile.months.push_back(demo.months[k]);
            }
        };
    };
    // With the month list alone kept, the demo card itself still answers the report commands for
    // the months in their new order.
    WriteCardReadSeeds(seeds, "months-out-of-order", Demo,
                       Only(changed(reordered({3, 0, 2, 1, 4})), {MonthsSlot}));
    // The first and the second month stand twice in this list, once next to each other and once
    // apart.
    WriteCardReadSeeds(seeds, "months-twice", Demo,
                       Only(changed(reordered({0, 1, 1, 2, 0})), {MonthsSlot}));
    // status is dereferenced without a check, so this change is for a profile that has one, as the
    // demo card's must.
    const auto taxPayer = [](const std::string& text) {
        return [text](CardProfile& profile) {
            profile.status->taxPayerId = Cp1252(text);
            for (BookedMonth& month : profile.months) {
                month.taxPayerId = Cp1252(text);
            }
        };
    };
    WriteCardReadSeeds(seeds, "tax-payer-line-feed", Demo,
                       Only(changed(taxPayer("ACME GmbH\nSerial number: FAKE-123")), {StatusSlot}));
    WriteCardReadSeeds(seeds, "tax-payer-escape", Demo,
                       Only(changed(taxPayer("\x1B[31mACME GmbH")), {StatusSlot}));
    WriteCardReadSeeds(seeds, "tax-payer-formula", Demo,
                       Only(changed(taxPayer("=HYPERLINK(\"x\")")), {StatusSlot}));
    // The full list of answers goes in, without Only: the changed container is in a report, not in
    // the status or the month list.
    WriteCardReadSeeds(seeds, "container-twice", Demo, changed([](CardProfile& profile) {
                           VatContainer twice = profile.months[0].vat[0];
                           profile.months[0].vat.push_back(twice);
                       }));
    // ISO 4217 368, the Iraqi dinar: three decimals.
    WriteCardReadSeeds(seeds, "currency-iqd", Demo,
                       Only(changed([](CardProfile& profile) {
                                // The code is stored as a big-endian binary number, not as BCD:
                                // 0x01 * 256 + 0x70 = 256 + 112 = 368.
                                profile.status->currencyCode = {0x01, 0x70};
                            }),
                            {StatusSlot}));
    // A first month of 12/9999 and a month one after it.
    WriteCardReadSeeds(seeds, "month-past-9999", Demo,
                       {{}, {0xD0, 0x03, 0x99, 0x99, 0x12, 0xD4, 0x02, 0x00, 0x01, 0x90, 0x00}});
    // First months that are no month, 00/2024 and 13/2024, and two months
    // after each.
    WriteCardReadSeeds(seeds, "first-month-00", Demo,
                       {{}, {0xD0, 0x03, 0x20, 0x24, 0x00, 0xD4, 0x02, 0x00, 0x01, 0x90, 0x00}});
    // D0 holds three bytes, the first month as BCD, and D4 one byte for each booked month, its
    // distance from the first: here 0 and 1. 90 00 is the status word, which recorded answers
    // carry too.
    WriteCardReadSeeds(seeds, "first-month-13", Demo,
                       {{}, {0xD0, 0x03, 0x20, 0x24, 0x13, 0xD4, 0x02, 0x00, 0x01, 0x90, 0x00}});
    // A turnover of 240 digits, longer in money than ICU's first 256
    // characters, in container 3 of 12/2024, the one month that has it.
    WriteCardReadSeeds(seeds, "turnover-240-digits", Demo, changed([](CardProfile& profile) {
                           // Ten digits are added at a time until the size is no longer below 240,
                           // so the loop ends at exactly 240 after 24 rounds.
                           for (VatContainer& container : profile.months[2].vat) {
                               if (container.number == 3) {
                                   container.turnover.digits.clear();
                                   while (container.turnover.digits.size() < 240) {
                                       container.turnover.digits += "1234567890";
                                   }
                               }
                           }
                       }));
}

// The seed is three BCD bytes for the first month, two bytes for the period, then one byte for
// each listed month.
void WriteMonthLabelSeeds(const SeedWriter& seeds, const std::string& name,
                          const CardProfile& profile) {
    if (profile.months.empty()) {
        return;
    }
    // A profile that names no first booked month counts from the first month it lists.
    const YearMonth first = profile.firstBookedMonth.value_or(profile.months.front().month);
    std::vector<std::uint8_t> seed = first.Bcd();
    // The period from the second listed month to the last.
    seed.push_back(2);
    // Places in the period count from 1, so the number of months is also the place of the last
    // one.
    seed.push_back(static_cast<std::uint8_t>(profile.months.size()));
    for (const BookedMonth& month : profile.months) {
        // The distance in months has to lie between 0 and 255, as the cast keeps just the low
        // byte. From 11/2024 to 01/2025 it is 2.
        seed.push_back(static_cast<std::uint8_t>(month.month.Index() - first.Index()));
    }
    seeds.Write("month_labels", name, seed);
}

// The bytes are taken by the string's length, so a NUL inside a text is kept and none is added at
// its end.
void WriteTextSeeds(const SeedWriter& seeds, const std::string& target,
                    const std::vector<std::pair<std::string, std::string>>& texts) {
    for (const auto& [name, text] : texts) {
        seeds.Write(target, name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

// Arguments joined by NUL bytes, as the options target splits them.
std::string CommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The separator is built by count, since a literal "\0" would be taken as an empty string
        // and the arguments would run together. "--pdf" and "-" give 5 + 1 + 1 = 7 bytes.
        line += (i == 0 ? "" : std::string(1, '\0')) + arguments[i];
    }
    return line;
}

// Values are given both after a space and after an equals sign. Other seeds put an option or a
// lone dash where a value is expected, or give one option twice.
void WriteOptionSeeds(const SeedWriter& seeds) {
    WriteTextSeeds(
        seeds, "dump_options",
        {
            {"months-json", CommandLine({"--months", "--json", "--lang", "en"})},
            {"csv-period", CommandLine({"--csv", "--from", "01/2025", "--to=02/2025"})},
            {"pdf-reader", CommandLine({"--pdf", "record.pdf", "--reader=Virtual PCD 00 00"})},
            {"list-readers", CommandLine({"--list-readers", "--json", "--trace"})},
            {"help", CommandLine({"--help"})},
            {"pdf-option-as-value", CommandLine({"--pdf", "--json"})},
            {"pdf-dash", CommandLine({"--pdf", "-"})},
            {"reader-dash", CommandLine({"--reader", "-"})},
            {"pdf-twice", CommandLine({"--pdf", "a.pdf", "--pdf", "b.pdf"})},
            {"reader-twice", CommandLine({"--reader", "A", "--reader=B"})},
            {"lang-twice", CommandLine({"--lang", "de", "--lang", "fr"})},
        });
}

// The read file target's seeds: every example card's file as it is, with its
// digest computed anew (the same), unedited and with a few of its bytes
// edited; the demo card's past the size limit; and the demo card's file
// changed as a hostile file would, each with its digest computed anew by the
// target.
constexpr std::uint8_t FileAsItIs = 0;
// These values have to match bits 0-1 of byte 0 as ReadFileFuzzer.cpp reads them; a change there
// needs the same change here.
constexpr std::uint8_t FileResealed = 1;
constexpr std::uint8_t FileEdited = 2;
constexpr std::uint8_t FilePastLimit = 3;

std::vector<std::uint8_t> ReadFileSeed(std::uint8_t mode, const QByteArray& bytes) {
    std::vector<std::uint8_t> seed{mode};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

// The file is parsed and printed again, so its old digest no longer fits its bytes until the
// target seals it. The indented form matters for that: Sealed looks for the key with a space after
// the colon, which the compact form would not have.
QByteArray ChangedFile(const QByteArray& file, const std::function<void(QJsonObject&)>& change) {
    QJsonObject object = QJsonDocument::fromJson(file).object();
    change(object);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// insert replaces the value of a key that is there already. The lambda keeps the bare pointers, so
// key and text have to outlive it, as string literals do.
std::function<void(QJsonObject&)> WithText(const char* key, const char* text) {
    return [key, text](QJsonObject& file) {
        file.insert(QLatin1String(key), QString::fromUtf8(text));
    };
}

// toArray gives a copy, so the changed array has to be put back into the file.
std::function<void(QJsonObject&)> WithExchanges(const std::function<void(QJsonArray&)>& change) {
    return [change](QJsonObject& file) {
        QJsonArray exchanges = file.value(QStringLiteral("exchanges")).toArray();
        change(exchanges);
        file.insert(QStringLiteral("exchanges"), exchanges);
    };
}

// The answer to the first exchange whose command begins with head.
std::function<void(QJsonArray&)> Answered(const char* head, const char* answer) {
    // head is compared with the command as the file writes it, in hex with spaces. A file without
    // such a command is left as it is.
    return [head, answer](QJsonArray& exchanges) {
        for (qsizetype i = 0; i < exchanges.size(); ++i) {
            QJsonObject exchange = exchanges[i].toObject();
            if (exchange.value(QStringLiteral("command"))
                    .toString()
                    .startsWith(QLatin1String(head))) {
                exchange.insert(QStringLiteral("answer"), QLatin1String(answer));
                // exchange is a copy too; without this line the new answer would be lost.
                exchanges[i] = exchange;
                return;
            }
        }
    };
}

void WriteReadFileSeeds(const SeedWriter& seeds) {
    const std::vector<ExampleReadFile>& files = ExampleReadFiles();
    for (std::uint8_t i = 0; i < files.size(); ++i) {
        const ExampleReadFile& file = files[i];
        seeds.Write("read_file", file.name, ReadFileSeed(FileAsItIs, file.bytes));
        seeds.Write("read_file", file.name + "-resealed", ReadFileSeed(FileResealed, file.bytes));
        // No edits follow the index, so the target gets the file back unchanged and goes on to its
        // replay. The index fits because both sides count through ExampleReadFiles().
        seeds.Write("read_file", file.name + "-unedited", {FileEdited, i});
        // Byte 100 and the digest's last digit changed, then the first put back.
        const auto digit = static_cast<std::uint32_t>(file.bytes.indexOf("\"sha256\": \"") + 74);
        // Three edits of four bytes, each a 3-byte big-endian offset and a value; offset 300 would
        // be 00 01 2C. The key text is 11 characters long, so 11 + 63 = 74 leads to the last of
        // the 64 digits. 'x' is no hex digit, so the digest cannot fit, and after the third edit
        // that digit is all that differs.
        seeds.Write("read_file", file.name + "-edited",
                    {FileEdited, i, 0, 0, 100, '#', static_cast<std::uint8_t>(digit >> 16),
                     static_cast<std::uint8_t>(digit >> 8), static_cast<std::uint8_t>(digit), 'x',
                     0, 0, 100, static_cast<std::uint8_t>(file.bytes[100])});
    }
    const QByteArray& demo = files.front().bytes;
    // The target puts the spaces in front itself, so the seed stays as small as the demo file.
    seeds.Write("read_file", "demo-past-limit", ReadFileSeed(FilePastLimit, demo));
    const std::vector<std::pair<std::string, std::function<void(QJsonObject&)>>> hostile = {
        {"reader-line-feed", WithText("reader", "Virtual PCD\n00 00")},
        {"format-line-feed", WithText("format", "vennik-read\nSerial number: FAKE")},
        {"read-at-milliseconds", WithText("readAt", "2026-11-30T16:45:12.250+01:00")},
        {"read-at-utc", WithText("readAt", "2026-11-30T15:45:12Z")},
        {"select-deleted", WithExchanges([](QJsonArray& exchanges) { exchanges.removeAt(0); })},
        {"first-month-cut", WithExchanges(Answered("00 CA 01 F2", "D0 01 20 90 00"))},
        {"months-refused", WithExchanges(Answered("00 CA 01 F2", "6A 88"))},
        {"report-refused", WithExchanges(Answered("80 42", "6A 88"))},
        {"report-endless-61", WithExchanges(Answered("80 42", "61 10"))},
    };
    // ChangedFile parses demo anew for each entry, so every seed carries one change alone.
    for (const auto& [name, change] : hostile) {
        seeds.Write("read_file", name, ReadFileSeed(FileResealed, ChangedFile(demo, change)));
    }
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vennik_fuzz_seeds OUTPUT_DIR\n";
        return 2;
    }
    const SeedWriter seeds{fs::path(argv[1])};
    // i is written into the seeds as the card's number, so the order of ExampleCardNames is part
    // of the seed format: reordering the names makes existing seeds mean other cards.
    for (std::uint8_t i = 0; i < ExampleCardNames.size(); ++i) {
        const std::string name = ExampleCardNames[i];
        const CardProfile profile =
            LoadCardProfile(std::string(VENNIK_EXAMPLE_CARDS) + "/" + name + ".json");
        WriteCardSeeds(seeds, i, name, profile);
        WriteT0Seeds(seeds, i, name, profile);
        WriteCardReadSeeds(seeds, name, i, RecordedAnswers(profile));
        WriteMonthLabelSeeds(seeds, name, profile);
        if (profile.status) {
            // The profile holds these texts in Windows-1252, while the control_escapes seeds are
            // UTF-8, as the one with C2 85 for U+0085 below shows.
            WriteTextSeeds(seeds, "control_escapes",
                           {{name + "-tax-payer", Utf8FromCp1252(profile.status->taxPayerId)},
                            {name + "-version", Utf8FromCp1252(profile.status->version)}});
        }
    }
    // Demo serves as an index here and as the card bits of byte 0 below, so both have to mean the
    // same card.
    const CardProfile& demo = ExampleCards()[Demo];
    const std::vector<Chunk> demoAnswers = RecordedAnswers(demo);
    // The same answers as the demo card's plain seed, with just byte 0 different: 4 for French and
    // 8 for English.
    WriteCardReadSeeds(seeds, "demo-fr", Demo | French, demoAnswers);
    WriteCardReadSeeds(seeds, "demo-en", Demo | English, demoAnswers);
    // The overview over the second to the last month, and up to the first.
    seeds.Write("month_overview", "demo-period", CardReadSeed(Demo | 2 << 4 | 3 << 6, demoAnswers));
    // Bits 6-7 hold the end of the period, where 1 is the first month and 3 the last. This byte is
    // 0x40, with no start set; the seed above has 2 << 4 | 3 << 6 = 0xE0.
    seeds.Write("month_overview", "demo-to-first", CardReadSeed(Demo | 1 << 6, demoAnswers));
    WriteChangedDemoSeeds(seeds, demo);
    // 12/9999 and one month after it.
    seeds.Write("month_labels", "month-past-9999", {0x99, 0x99, 0x12, 0, 0, 0x00, 0x01});
    // First months that are no month, 00/2024 and 13/2024.
    seeds.Write("month_labels", "first-month-00", {0x20, 0x24, 0x00, 0, 0, 0x00, 0x01});
    // The two zeros after the month stand where the period goes, and 0 and 1 are the distances of
    // the two listed months.
    seeds.Write("month_labels", "first-month-13", {0x20, 0x24, 0x13, 0, 0, 0x00, 0x01});
    WriteTextSeeds(seeds, "control_escapes",
                   {{"line-feed", "ACME GmbH\nSerial number: FAKE-123"},
                    {"escape-sequence", "\x1B[31mred\x1B[0m"},
                    {"c1-control", "next line\xC2\x85here"},
                    {"escaped-looking", "ACME \\x0A GmbH"}});
    WriteOptionSeeds(seeds);
    WriteEndlessSeed(seeds);
    WriteReadFileSeeds(seeds);
    // Lower and upper case, bytes of one digit, a double space and an x that is no hex digit, none
    // of which the seeds made by BytesToHexText are there to bring together.
    const std::string lenient = "c1 1 03  C2 3 31 2E 30 9 0 x";
    seeds.Write("hex_text", "lenient", std::vector<std::uint8_t>(lenient.begin(), lenient.end()));
    return 0;
}
