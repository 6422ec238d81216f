// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop messages captured while another thread writes its own: the card
// watcher may log a PC/SC failure at any moment, also just as a capture
// ends. Its messages reach the program's handler, every one, and never a
// capture that is gone (the sanitizers of the test build watch for that).
// A capture inside another gives its messages to the outer one, and the
// program's handler is back once the outer ends.

#include "app/desktop/DesktopMessages.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> fromWatcher{0};
std::atomic<int> fromDesktop{0};

void Count(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message == QLatin1String("from the watcher")) {
        ++fromWatcher;
    } else if (message == QLatin1String("from the desktop")) {
        ++fromDesktop;
    }
}

TEST(DesktopMessages, AnotherThreadWritingWhileCapturesComeAndGo) {
    fromWatcher = 0;
    fromDesktop = 0;
    const QtMessageHandler previous = qInstallMessageHandler(Count);
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread watcher([&] {
        while (!stop) {
            qWarning("from the watcher");
            ++written;
        }
    });
    // Until the watcher has written a good many, however the threads are
    // scheduled.
    for (int capture = 0; capture < 2000 || written < 200; ++capture) {
        WithDesktopMessages([] { qWarning("from the desktop"); });
    }
    stop = true;
    watcher.join();
    qInstallMessageHandler(previous);

    EXPECT_EQ(fromWatcher.load(), written.load());
    // The desktop's messages went to vennik.desktop, which is off.
    EXPECT_EQ(fromDesktop.load(), 0);
}

QList<QPair<QString, QString>> received; // category and message

void Record(QtMsgType, const QMessageLogContext& context, const QString& message) {
    received.append({QString::fromLatin1(context.category), message});
}

TEST(DesktopMessages, ACaptureInsideAnotherHandsItsMessagesToTheOuterOne) {
    received.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("vennik.desktop.warning=true"));
    const QtMessageHandler previous = qInstallMessageHandler(Record);

    WithDesktopMessages([] {
        qWarning("outer, before");
        WithDesktopMessages([] { qWarning("inner"); });
        qWarning("outer, after");
    });
    qWarning("after both");

    EXPECT_EQ(qInstallMessageHandler(previous), &Record) << "the program's handler is back";
    QLoggingCategory::setFilterRules(QString());
    const QString desktop = QStringLiteral("vennik.desktop");
    const QList<QPair<QString, QString>> expected = {
        {desktop, QStringLiteral("outer, before")},
        {desktop, QStringLiteral("inner")},
        {desktop, QStringLiteral("outer, after")},
        {QStringLiteral("default"), QStringLiteral("after both")},
    };
    EXPECT_EQ(received, expected);
}

} // namespace
