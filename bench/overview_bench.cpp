// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-overview: the month overview of a card with a number of
// booked months (36 unless --months says otherwise) at a contact card's
// speed (vennik-card-sim --slow), on the rig (run it under scripts/rig). The
// overview's fetch (FetchBookedMonths over the program's card session)
// against the bare report commands: the same commands sent with
// SCardTransmit on a connection of their own, nothing else. The overview
// window's whole work (table, chart, painted) for all the months and for
// the last half of them, against a bare table and chart view showing the
// same texts and bars. Then the table's model and the chart built and drawn,
// and the audit record written as a PDF, each against the card's time and
// under 100 ms.
//
//   vennik-bench-overview [--months N] [--runs N]

#include "ChildProcess.h"
#include "HeadlessReadWindow.h"
#include "MonthsProfile.h"
#include "OverviewWindowWork.h"
#include "Ratios.h"
#include "ReaderState.h"
#include "app/overview/OverviewModuleLoader.h"
#include "card/CardAccess.h"
#include "card/PCSCConnector.h"
#include "data/certificate/CertificateDetails.h"
#include "data/overview/MonthOverview.h"
#include "data/overview/MonthOverviewFetch.h"
#include "data/read/CardSession.h"
#include "data/record/RecordModuleLoader.h"
#include "data/store/FileWriting.h"
#include "util/HexText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <winscard.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string Reader = "Virtual PCD 00 00";
const std::string ReaderPort = "40059";

// Stands in for the window during a fetch. It shows no progress, so no painting enters the fetch
// time, but it does run the pending Qt events, whose cost counts. It never reports the fetch as
// ended.
class BenchFetchWindow : public MonthFetchWindow {
public:
    void ShowFetching(const std::string&, int, int) override {}
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    bool FetchEnded() const override { return false; }
};

// The single-month report commands the card received, in order.
std::vector<std::string> ReportCommands(const std::string& log) {
    // Each byte takes three characters in the log, so byte n starts at 3n. The first month is
    // bytes 17 to 19, at 51, and the last month bytes 22 to 24, at 66, each 8 characters long;
    // hence the minimum of 66 + 8 = 74. Equal months mark a single-month report, and a report over
    // a longer range is left out.
    std::vector<std::string> commands;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        // 80 42 03 00 14 CD 04 .. .. .. .. CE 02 .. .. D0 03 m m m D1 03 m m m 00
        if (line.rfind("80 42 03 00 14", 0) == 0 && line.size() >= 74 &&
            line.substr(51, 8) == line.substr(66, 8)) {
            commands.push_back(line);
        }
    }
    return commands;
}

// The bare commands on a connection of their own; seconds, or a negative
// number when one got no answer.
double Replay(const std::vector<std::string>& commands) {
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        return -1;
    }
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    // Stays negative if the connection fails, so the caller sees one kind of failure for
    // connecting and sending.
    double seconds = -1;
    if (SCardConnect(context, Reader.c_str(), SCARD_SHARE_SHARED,
                     SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol) == SCARD_S_SUCCESS) {
        const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
        // The clock starts after connecting, so only the commands and their conversion from hex
        // text are timed.
        const double start = MonotonicSeconds();
        bool answered = true;
        for (const std::string& text : commands) {
            const std::string bytes = HexTextToBytes(text);
            // Room for 256 data bytes and the two status bytes. The length is set anew for each
            // command because SCardTransmit overwrites it with the size of the answer.
            unsigned char answer[258];
            DWORD length = sizeof answer;
            // After the first failure the && keeps the remaining commands from being sent, and the
            // time is discarded below.
            answered =
                answered && SCardTransmit(card, pci, reinterpret_cast<const BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()), nullptr, answer,
                                          &length) == SCARD_S_SUCCESS;
        }
        seconds = answered ? MonotonicSeconds() - start : -1;
        // Leaving the card as it is avoids a reset, which other connections to the same card would
        // notice, between this replay and the next fetch.
        SCardDisconnect(card, SCARD_LEAVE_CARD);
    }
    SCardReleaseContext(context);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int bookedMonths = 36;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (option == "--runs" && value > 0) {
            runs = value;
        } else if (option == "--months" && value >= 2 && value <= 999) {
            bookedMonths = value;
        } else {
            std::fprintf(stderr, "usage: vennik-bench-overview [--months N] [--runs N]   (under "
                                 "scripts/rig)\n");
            return 2;
        }
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("vennik-bench-overview." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    // A full HD screen, so the window keeps its own size of 1100 x 720.
    const std::filesystem::path screen = work / "screen.json";
    std::ofstream(screen) << "{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, "
                             "\"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, "
                             "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screen.c_str());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const std::filesystem::path profile = work / "months.json";
    const std::string simLog = (work / "sim.log").string();
    if (!WriteMonthsProfile(profile, bookedMonths)) {
        std::fprintf(stderr, "vennik-bench-overview: cannot write the profile\n");
        return 1;
    }
    ChildProcess sim({VENNIK_CARD_SIM, "--profile", profile.string(), "--port", ReaderPort, "--log",
                      simLog, "--slow"},
                     (work / "sim.out").string());
    if (!WaitForCard(Reader, true, 10.0)) {
        std::fprintf(stderr, "vennik-bench-overview: the virtual card did not show\n");
        return 1;
    }

    CardAccess access(std::make_unique<TPCSCConnector>());
    CardSession session(access);
    HeadlessReadWindow readWindow;
    if (session.Start() != 0) {
        std::fprintf(stderr, "vennik-bench-overview: the scan found no QOR card\n");
        return 1;
    }
    session.CardReady(readWindow);
    BenchFetchWindow fetchWindow;
    MonthFetch fetch = FetchBookedMonths(session, fetchWindow);
    const std::vector<std::string> commands = ReportCommands(simLog);
    const auto months = static_cast<std::size_t>(bookedMonths);
    if (!fetch.complete || fetch.reports.size() != months || commands.size() != months) {
        std::fprintf(stderr, "vennik-bench-overview: the fetch got %zu months, the card %zu\n",
                     fetch.reports.size(), commands.size());
        return 1;
    }

    // The window as the viewer opens it: one fetch of its own, then the
    // period changed between the last half of the months and all of them.
    MonthOverviewWindow window(session, nullptr, nullptr);
    window.Open();
    const int half = bookedMonths / 2;
    if (window.Reports().size() != months) {
        std::fprintf(stderr, "vennik-bench-overview: the window got %zu months\n",
                     window.Reports().size());
        return 1;
    }
    ShowWindowPeriod(window, bookedMonths - half);
    const ShownOverview halfShown = OverviewAsShown(window, session.CurrentLanguage());
    ShowWindowPeriod(window, 0);
    const ShownOverview wholeShown = OverviewAsShown(window, session.CurrentLanguage());
    BareOverview bare(window);
    std::vector<double> windowSeconds;
    std::vector<double> windowHalfSeconds;
    std::vector<double> bareSeconds;
    std::vector<double> bareHalfSeconds;

    std::vector<double> fetchSeconds;
    std::vector<double> replaySeconds;
    std::vector<double> chartSeconds;
    std::vector<double> pdfSeconds;
    const std::optional<CertificateDetails> certificate =
        DecodeCertificateDetails(session.View().CertificateBytes());
    const QString pdf = QString::fromStdString((work / "record.pdf").string());
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first evens out a drift of the machine's load.
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (run % 2 == 0)) {
                const double start = MonotonicSeconds();
                fetch = FetchBookedMonths(session, fetchWindow);
                fetchSeconds.push_back(MonotonicSeconds() - start);
                if (!fetch.complete) {
                    std::fprintf(stderr, "vennik-bench-overview: a fetch did not complete\n");
                    return 1;
                }
            } else {
                const double seconds = Replay(commands);
                if (seconds < 0) {
                    std::fprintf(stderr, "vennik-bench-overview: the replay failed\n");
                    return 1;
                }
                replaySeconds.push_back(seconds);
            }
        }
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (run % 2 == 0)) {
                // Each from the other period, so that every change shows anew.
                windowHalfSeconds.push_back(ShowWindowPeriod(window, bookedMonths - half));
                windowSeconds.push_back(ShowWindowPeriod(window, 0));
            } else {
                bareHalfSeconds.push_back(bare.Show(halfShown));
                bareSeconds.push_back(bare.Show(wholeShown));
            }
        }
        // The table's model, the chart's values and the Qt Charts chart drawn.
        const double start = MonotonicSeconds();
        const MonthOverview overview = BuildMonthOverview(fetch.reports, {});
        const std::unique_ptr<QWidget> view(NewTurnoverChart(nullptr));
        view->resize(1000, 400);
        ShowTurnoverChart(
            *view, BuildTurnoverChart(overview, CurrencyOfCode(fetch.reports[0].currencyCode)),
            QStringLiteral("EUR"));
        QImage image(view->size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        view->render(&painter);
        painter.end();
        chartSeconds.push_back(MonotonicSeconds() - start);
        // The audit record of the 36 months, built and written as a PDF.
        const double pdfStart = MonotonicSeconds();
        const AuditRecordSource source{
            session.View().Data(), Reader,        QDateTime::currentDateTime(),
            certificate,           fetch.reports, {}};
        try {
            WriteAuditRecordPdf(BuildAuditRecord(source, Language::German), pdf);
        } catch (const FileWriteError& error) {
            std::fprintf(stderr, "vennik-bench-overview: the record was not written: %s\n",
                         error.Reason().toLocal8Bit().constData());
            return 1;
        }
        pdfSeconds.push_back(MonotonicSeconds() - pdfStart);
    }
    sim.Stop();
    std::filesystem::remove_all(work);

    Ratios ratios;
    ratios.Set("fetch", Median(fetchSeconds));
    ratios.Set("replay", Median(replaySeconds));
    ratios.Set("chart", Median(chartSeconds));
    ratios.Set("pdf", Median(pdfSeconds));
    ratios.Set("window", Median(windowSeconds));
    ratios.Set("window half", Median(windowHalfSeconds));
    ratios.Set("bare", Median(bareSeconds));
    ratios.Set("bare half", Median(bareHalfSeconds));
    std::printf("INFO  overview of %d months at contact speed: fetch %.1f ms, bare report "
                "commands %.1f ms, table model and chart %.1f ms, PDF record %.1f ms (medians "
                "of %d)\n",
                bookedMonths, Median(fetchSeconds) * 1e3, Median(replaySeconds) * 1e3,
                Median(chartSeconds) * 1e3, Median(pdfSeconds) * 1e3, runs);
    std::printf("INFO  overview window's work: %d months %.1f ms (bare table and chart %.1f ms), "
                "%d months %.1f ms (bare %.1f ms)\n",
                bookedMonths, Median(windowSeconds) * 1e3, Median(bareSeconds) * 1e3, half,
                Median(windowHalfSeconds) * 1e3, Median(bareHalfSeconds) * 1e3);
    const std::string of = " of " + std::to_string(bookedMonths) + " months";
    const std::string ofHalf = " of " + std::to_string(half) + " months";
    ratios.Check("overview: fetch" + of + " vs their bare report commands, contact speed", "fetch",
                 "replay", 1.05);
    ratios.Check("overview: window's work" + of + " vs a bare table and chart", "window", "bare",
                 1.30);
    ratios.Check("overview: window's work" + ofHalf + " vs a bare table and chart", "window half",
                 "bare half", 1.30);
    ratios.Check("overview: window's work" + of + " vs" + ofHalf, "window", "window half", 2.2);
    ratios.Show("overview: table model and chart" + of + " vs the card's time", "chart", "replay");
    const bool chartInTime = Median(chartSeconds) < 0.100;
    std::printf("CHECK %-44s %.1f ms (target < 100 ms) %s\n", "overview: table model and chart",
                Median(chartSeconds) * 1e3, chartInTime ? "ok" : "MISSED");
    ratios.Show("overview: PDF record" + of + " vs the card's time", "pdf", "replay");
    const bool pdfInTime = Median(pdfSeconds) < 0.100;
    std::printf("CHECK %-44s %.1f ms (target < 100 ms) %s\n", "overview: PDF record",
                Median(pdfSeconds) * 1e3, pdfInTime ? "ok" : "MISSED");
    return ratios.ExitCode() == 0 && chartInTime && pdfInTime ? 0 : 1;
}
