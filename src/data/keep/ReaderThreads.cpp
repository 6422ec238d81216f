// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/ReaderThreads.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

void RunOnReaderThreads(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<void(std::size_t)>& done) {
    if (count == 0) {
        return;
    }
    QEventLoop waiting;
    std::size_t left = count;
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t i = 0; i < count; ++i) {
        // What work makes is made, used and destroyed inside the thread's loop.
        threads.emplace_back(QThread::create([&work, i] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                work(i);
                loop.quit();
            });
            loop.exec();
        }));
        // A queued call to this thread, taken in the loop below.
        QObject::connect(threads.back().get(), &QThread::finished, &waiting, [&, i] {
            if (done) {
                done(i);
            }
            if (--left == 0) {
                waiting.quit();
            }
        });
        threads.back()->start();
    }
    waiting.exec();
    for (const std::unique_ptr<QThread>& thread : threads) {
        thread->wait();
    }
}
