// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the start-up benchmark's programs (the viewer's own main and a
// minimal window), changing nothing in them: when the QApplication exists,
// an application-wide event filter reports to the file descriptor named by
// VENNIK_BENCH_PROBE_FD
//   "shown" when the first window is exposed (on screen), and
//   "read"  when the progress dialog CardInit hides after having shown (the
//           read sequence is over),
// and ends the program after the event named by VENNIK_BENCH_PROBE_UNTIL.
// Under valgrind a program runs so slowly that a timer due shortly after
// start fires before the first paint, which it never does in a real run;
// VENNIK_BENCH_PROBE_HOLD names a timer object whose events are held back
// until the first window is shown, so that instructions counted to that
// paint are those of a real start.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class ShownProbe : public QObject {
public:
    ShownProbe(int fd, std::string until, QString held)
        : fd_(fd), until_(std::move(until)), held_(std::move(held)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && !shown_ && !held_.isEmpty() &&
            watched->objectName() == held_) {
            return true;
        }
        if (event->type() == QEvent::Expose && !shown_) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                shown_ = true;
                Report("shown");
            }
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->objectName() == QLatin1String("CardInit")) {
            if (event->type() == QEvent::Show) {
                readShown_ = true;
            } else if (event->type() == QEvent::Hide && readShown_) {
                readShown_ = false;
                Report("read");
            }
        }
        return false;
    }

private:
    void Report(const std::string& what) {
        const std::string line = what + "\n";
        if (::write(fd_, line.data(), line.size()) < 0) {
            std::_Exit(3);
        }
        if (what == until_) {
            QCoreApplication::exit(0);
        }
    }

    int fd_;
    std::string until_;
    QString held_;
    bool shown_ = false;
    bool readShown_ = false;
};

void InstallProbe() {
    const char* fd = std::getenv("VENNIK_BENCH_PROBE_FD");
    if (fd == nullptr) {
        return;
    }
    const char* until = std::getenv("VENNIK_BENCH_PROBE_UNTIL");
    auto* probe = new ShownProbe(std::atoi(fd), until ? until : "shown",
                                 QString::fromLocal8Bit(qgetenv("VENNIK_BENCH_PROBE_HOLD")));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
