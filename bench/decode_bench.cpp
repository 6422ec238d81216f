// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-decode: decoding one card answer against one command's round
// trip to the virtual card on the rig (run it under scripts/rig), the card
// answering at full speed. The answers decoded are the ones the demo card
// gave in the same run.
//
// Figures (median real time per iteration):
//   RoundTrip     SCardTransmit of the status command, answer included
//   DecodeReport  the report over all booked months into display text
//   DecodeStatus  the status object into the card data fields

#include "ChildProcess.h"
#include "MedianReporter.h"
#include "Ratios.h"
#include "ReaderState.h"

#include "data/read/StatusReader.h"
#include "data/reports/MonthReport.h"
#include "data/reports/ReportCommand.h"
#include "data/reports/ReportDecoder.h"
#include "data/store/CardData.h"
#include "util/Conversions.h"
#include "util/HexText.h"

#include <winscard.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string Reader = "Virtual PCD 00 00";
const std::string ReaderPort = "40059";
// The demo card's first and last booked month, packed BCD.
const std::string FirstDemoMonth = "202410";
const std::string LastDemoMonth = "202502";

// One connection to the virtual card for the whole run.
class CardLink {
public:
    ~CardLink() {
        if (card_ != 0) {
            SCardDisconnect(card_, SCARD_LEAVE_CARD);
        }
        if (context_ != 0) {
            SCardReleaseContext(context_);
        }
    }

    bool Connect() {
        DWORD protocol = 0;
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context_) !=
                SCARD_S_SUCCESS ||
            SCardConnect(context_, Reader.c_str(), SCARD_SHARE_SHARED,
                         SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card_,
                         &protocol) != SCARD_S_SUCCESS) {
            return false;
        }
        pci_ = protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
        return true;
    }

    // The answer without its status word, as the data readers see it; the
    // empty text unless the card answered 90 00.
    std::string Exchange(const std::string& commandText) {
        const std::string command = HexTextToBytes(commandText);
        unsigned char answer[258];
        DWORD length = sizeof answer;
        if (SCardTransmit(card_, pci_, reinterpret_cast<const unsigned char*>(command.data()),
                          static_cast<DWORD>(command.size()), nullptr, answer,
                          &length) != SCARD_S_SUCCESS ||
            length < 2 || answer[length - 2] != 0x90 || answer[length - 1] != 0x00) {
            return {};
        }
        return BytesToHexText(std::string(reinterpret_cast<const char*>(answer), length - 2));
    }

private:
    SCARDCONTEXT context_ = 0;
    SCARDHANDLE card_ = 0;
    const SCARD_IO_REQUEST* pci_ = nullptr;
};

CardLink* theCard = nullptr;
std::string statusAnswer;
std::string reportAnswer;

void RoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        if (theCard->Exchange(StatusCommand).empty()) {
            state.SkipWithError("the status command got no answer");
            break;
        }
    }
}

void DecodeReportAnswer(benchmark::State& state) {
    const std::string response = StripSpaces(reportAnswer);
    std::string report;
    for (auto _ : state) {
        DecodeReport(response, Language::German, report);
        benchmark::DoNotOptimize(report.data());
    }
}

void DecodeStatusAnswer(benchmark::State& state) {
    CardData data;
    for (auto _ : state) {
        DecodeStatus(statusAnswer, Language::German, data);
        benchmark::DoNotOptimize(data.ReportSeq.data());
    }
}

// Reads the answers the decoders work on, and decodes each once so a fault
// shows before anything is timed.
bool TakeAnswers(CardLink& card) {
    ReportCommand command;
    statusAnswer = card.Exchange(StatusCommand);
    reportAnswer = card.Exchange(
        MonthReportCommandText(command, DigitsToBcd(FirstDemoMonth), DigitsToBcd(LastDemoMonth)));
    if (statusAnswer.empty() || reportAnswer.empty()) {
        std::fprintf(stderr, "vennik-bench-decode: the demo card did not answer 90 00\n");
        return false;
    }
    CardData data;
    DecodeStatus(statusAnswer, Language::German, data);
    std::string report;
    DecodeReport(StripSpaces(reportAnswer), Language::German, report);
    std::printf("INFO  decode: status answer %zu bytes, report answer %zu bytes into %zu "
                "characters\n",
                (statusAnswer.size() + 1) / 3, (reportAnswer.size() + 1) / 3, report.size());
    return !data.ReportSeq.empty() && !report.empty();
}

} // namespace

BENCHMARK(RoundTrip)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DecodeReportAnswer)->Name("DecodeReport")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DecodeStatusAnswer)->Name("DecodeStatus")->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("vennik-bench-decode." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    ChildProcess sim({VENNIK_CARD_SIM, "--profile", VENNIK_SOURCE_DIR "/examples/cards/demo.json",
                      "--port", ReaderPort},
                     (work / "sim.out").string());
    Ratios ratios;
    bool measured = false;
    if (!WaitForCard(Reader, true, 10.0)) {
        std::fprintf(stderr, "vennik-bench-decode: the virtual card did not show in %s\n",
                     Reader.c_str());
    } else {
        CardLink card;
        if (card.Connect() && TakeAnswers(card)) {
            theCard = &card;
            MedianReporter reporter(ratios);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            theCard = nullptr;
            measured = ratios.Has("RoundTrip");
        } else {
            std::fprintf(stderr, "vennik-bench-decode: no answers from the card in %s\n",
                         Reader.c_str());
        }
    }
    benchmark::Shutdown();
    sim.Stop();
    std::filesystem::remove_all(work);
    if (!measured) {
        return 1;
    }
    for (const char* decoder : {"DecodeReport", "DecodeStatus"}) {
        if (ratios.Has(decoder)) {
            ratios.Check(std::string("decode: ") + decoder + " vs one round trip", decoder,
                         "RoundTrip", 0.01);
        }
    }
    return ratios.ExitCode();
}
