// SPDX-License-Identifier: GPL-3.0-or-later
// The card monitor log against a bare QTextEdit, on the offscreen platform.
//
// Figures (median real time per iteration):
//   BareAppend          QTextEdit::append of the line in its colour, nothing else
//   BarePaintedAppend   the same, then the whole viewport repainted at once
//   MonitorAppend       AddColoredLine through the monitor window, shown
//   HiddenMonitorAppend the same with the window hidden, so nothing is painted
//   MonitorLines/N      N lines from an empty log, the trim included
// The log paints each line before the call returns; the painted baseline and
// the hidden window show what painting costs on its own.

#include "ConnectorDouble.h"
#include "MedianReporter.h"
#include "Ratios.h"

#include "app/card-status/MonForm.h"
#include "card/CardAccess.h"
#include "card/LogColour.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// A status answer as the monitor shows it: a typical line of a read.
const std::string Line = "Result;   C1 01 03 C2 03 31 2E 30 C3 0F 42 E4 63 6B 65 72 65 69 20 4D FC "
                         "6C 6C 65 72 C4 04 00 00 00 7B C5 03 0A 1B 2C C6 02 03 D2 90 00";
constexpr std::uint32_t LineColourValue = LogColour::Black;

// Shows a window and lets the platform expose it: only an exposed window
// paints. The expose event of a window shown again may still be queued
// while the window says it is exposed, so it is handled first.
void ShowExposed(QWidget& widget) {
    widget.show();
    QApplication::processEvents();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// The monitor window shown with logging on, as a read sees it.
struct Monitor {
    Monitor() {
        form.Monitor().ShowMonitor(true, true);
        ShowExposed(form);
    }
    CardMonitorLog& Log() { return form.Monitor().Log(); }
    // Fills the log past the trim length, so appends also trim.
    void Fill() {
        Log().ClearLog();
        while (form.TextLength() <= CardMonitorLog::MaxLength) {
            Log().AddColoredLine(Line, LineColourValue);
        }
    }

    // No reader: the monitor window needs a module, not a card.
    CardAccess access{std::make_unique<ConnectorDouble>()};
    TMonForm form{access};
};

// A QTextEdit like the monitor's log: same size, font and content, shown.
// Qt's own block limit keeps it as long as the monitor keeps its log.
struct BareEdit {
    explicit BareEdit(Monitor& monitor) {
        const QTextEdit& mess = *monitor.form.Mess();
        edit.setFont(mess.font());
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.setAcceptRichText(false);
        edit.resize(mess.size());
        ShowExposed(edit);
        monitor.Fill();
        edit.document()->setMaximumBlockCount(mess.document()->blockCount());
        for (int i = 0; i < mess.document()->blockCount(); ++i) {
            Append();
        }
    }
    void Append() {
        edit.setTextColor(colour);
        edit.append(text);
    }

    QTextEdit edit;
    QString text = QString::fromUtf8(Line.c_str());
    QColor colour = QColor(0, 0, 0);
};

// Made after the QApplication and gone before it.
Monitor* monitor = nullptr;
BareEdit* bare = nullptr;

void BareAppend(benchmark::State& state) {
    for (auto _ : state) {
        bare->Append();
    }
}

void BarePaintedAppend(benchmark::State& state) {
    for (auto _ : state) {
        bare->Append();
        bare->edit.viewport()->repaint();
    }
}

void MonitorAppend(benchmark::State& state) {
    monitor->Fill();
    for (auto _ : state) {
        monitor->Log().AddColoredLine(Line, LineColourValue);
    }
}

void HiddenMonitorAppend(benchmark::State& state) {
    monitor->form.hide();
    monitor->Fill();
    for (auto _ : state) {
        monitor->Log().AddColoredLine(Line, LineColourValue);
    }
    ShowExposed(monitor->form);
}

void MonitorLines(benchmark::State& state) {
    const auto count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        monitor->Log().ClearLog();
        state.ResumeTiming();
        for (std::int64_t i = 0; i < count; ++i) {
            monitor->Log().AddColoredLine(Line, LineColourValue);
        }
    }
}

// Collects what is painted of a widget.
class PaintedRegion : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Of count appends to a full log, with no event loop running, how many had
// the new line painted by the time AddColoredLine returned.
int LinesPaintedOnReturn(int count) {
    monitor->Fill();
    QTextEdit& mess = *monitor->form.Mess();
    PaintedRegion region;
    mess.viewport()->installEventFilter(&region);
    int painted = 0;
    for (int i = 0; i < count; ++i) {
        region.painted = QRegion();
        monitor->Log().AddColoredLine(Line, LineColourValue);
        QTextDocument& document = *mess.document();
        const QRect last =
            document.documentLayout()->blockBoundingRect(document.lastBlock()).toRect();
        const QRect onScreen = last.translated(0, -mess.verticalScrollBar()->value())
                                   .intersected(mess.viewport()->rect());
        if (!onScreen.isEmpty() && QRegion(onScreen).subtracted(region.painted).isEmpty()) {
            ++painted;
        }
    }
    mess.viewport()->removeEventFilter(&region);
    return painted;
}

} // namespace

BENCHMARK(BareAppend)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BarePaintedAppend)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(MonitorAppend)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(HiddenMonitorAppend)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(MonitorLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto theMonitor = std::make_unique<Monitor>();
    monitor = theMonitor.get();
    auto theBare = std::make_unique<BareEdit>(*monitor);
    bare = theBare.get();

    Ratios ratios;
    MedianReporter reporter(ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    constexpr int Appends = 200;
    ratios.Require("log: new line painted before AddColoredLine returns",
                   LinesPaintedOnReturn(Appends), Appends);
    if (ratios.Has("MonitorLines/100000") && ratios.Has("MonitorLines/10000")) {
        ratios.Check("log: 100,000 lines vs 10,000", "MonitorLines/100000", "MonitorLines/10000",
                     10.5);
    }
    if (ratios.Has("MonitorAppend") && ratios.Has("BareAppend")) {
        ratios.Check("log: one line vs bare QTextEdit append", "MonitorAppend", "BareAppend", 3.0);
    }
    if (ratios.Has("BarePaintedAppend") && ratios.Has("BareAppend")) {
        ratios.Show("bare append: fully repainted vs not", "BarePaintedAppend", "BareAppend");
    }
    if (ratios.Has("MonitorAppend") && ratios.Has("BarePaintedAppend")) {
        ratios.Show("log: one line vs bare append, both painted", "MonitorAppend",
                    "BarePaintedAppend");
    }
    if (ratios.Has("MonitorAppend") && ratios.Has("HiddenMonitorAppend")) {
        ratios.Show("log: shown vs hidden window", "MonitorAppend", "HiddenMonitorAppend");
    }
    bare = nullptr;
    monitor = nullptr;
    return ratios.ExitCode();
}
