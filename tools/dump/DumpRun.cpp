#include "DumpRun.h"

#include "CardDump.h"
#include "DumpExitCode.h"
#include "DumpJson.h"
#include "DumpText.h"
#include "HeadlessReadWindow.h"
#include "MonthReportsCsv.h"
#include "NamedReaderConnector.h"
#include "TraceLines.h"
#include "card/CardAccess.h"
#include "card/CardFunc.h"
#include "card/CardMonitor.h"
#include "data/LanguageChoice.h"
#include "data/ReadCard.h"
#include "data/StandardReadSteps.h"
#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/LanguageCode.h"
#include "util/Windows1252.h"

namespace {
class InstalledForRun {
public:
    explicit InstalledForRun(CardAccess& access) { InstallCardAccess(&access); }
    ~InstalledForRun() { InstallCardAccess(nullptr); }
    InstalledForRun(const InstalledForRun&) = delete;
    InstalledForRun& operator=(const InstalledForRun&) = delete;
};

std::string SelectedReader(CardConnector& connector) {
    const int index = connector.UseReaderNum();
    const auto& readers = connector.ReaderList();
    return index >= 0 && static_cast<std::size_t>(index) < readers.size()
               ? readers[static_cast<std::size_t>(index)]
               : "";
}

int ScanFailure(std::int32_t scan, const CardConnector& connector, const DumpOptions& options,
                std::ostream& err) {
    const std::string service = connector.ServiceFailure();
    if (scan == -2 && !service.empty()) {
        err << "vennik-dump: cannot reach the PC/SC service (pcscd): " << service << '\n';
        return DumpExit::NoReader;
    }
    if (scan == -2) {
        err << "vennik-dump: "
            << (options.reader ? "no reader named \"" + *options.reader + "\""
                               : std::string("no card reader"))
            << '\n';
        return DumpExit::NoReader;
    }
    err << "vennik-dump: no card with the QOR application\n";
    return DumpExit::NoQorCard;
}

int ReadAndPrint(CardAccess& access, const DumpOptions& options, std::ostream& out,
                 std::ostream& err) {
    CardView view;
    view.Tree().ApplyLanguage(LanguageCode());
    ReportCommand command;
    // Month nodes report here as the dump selects them, in list order.
    std::vector<BookedMonthReport> reports;
    const CardReadSteps steps = StandardReadSteps(
        view, command, [&reports](const BookedMonthReport& month) { reports.push_back(month); });
    HeadlessReadWindow window;
    view.ClearCardData();
    ReadCard(view, window, steps);
    if (window.CommunicationError()) {
        err << "vennik-dump: the card's status could not be read\n";
        return DumpExit::StatusReadFailed;
    }
    const bool months = options.months || options.csv;
    CardDump dump = TakeCardDump(view, SelectedReader(access.Connector()), LanguageCode(), months);
    if (months) {
        dump.reports = std::move(reports);
    }
    if (!view.CertificateBytes().empty() && !dump.certificate) {
        err << "vennik-dump: the card's certificate cannot be decoded\n";
    }
    out << (options.csv    ? RenderMonthReportsCsv(*dump.reports)
            : options.json ? RenderDumpJson(dump)
                           : RenderDumpText(dump))
        << std::flush;
    return DumpExit::Read;
}
} // namespace

int RunDump(const DumpOptions& options, std::unique_ptr<CardConnector> connector, std::ostream& out,
            std::ostream& err) {
    if (options.help) {
        out << DumpUsage();
        return DumpExit::Read;
    }
    if (options.version) {
        out << DumpVersion();
        return DumpExit::Read;
    }
    SetLanguageCode(options.lang ? LanguageCodeFor(*options.lang)
                                 : ChooseLanguage("", GetLocaleCode()));
    if (options.reader) {
        connector =
            std::make_unique<NamedReaderConnector>(std::move(connector), Cp1252(*options.reader));
    }
    CardAccess access(std::move(connector));
    TraceLines lines(options.trace ? &err : nullptr);
    CardMonitor monitor(lines, access);
    monitor.Log().SetLogging(options.trace);
    const InstalledForRun installed(access);

    const std::int32_t scan = access.StartCard();
    if (scan != 0) {
        return ScanFailure(scan, access.Connector(), options, err);
    }
    try {
        return ReadAndPrint(access, options, out, err);
    } catch (const ConversionError& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    } catch (const AssertionFailure& error) {
        err << "vennik-dump: " << Utf8FromCp1252(error.what()) << '\n';
    }
    return DumpExit::ConversionFailed;
}
