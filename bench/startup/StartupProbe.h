// SPDX-License-Identifier: MIT
// Every start-up program reports the same way: once the main window has been painted for the
// first time (its paint handled and the event-loop turn that flushes it to the screen done),
// print the wall clock (ns), the peak resident set size (KiB) and the processor time used so
// far (user and system, µs), then end at once: tear-down is not start-up, and leaving it out
// keeps profiles of these programs to what is measured.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace startup {

inline void report() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& time) {
        return static_cast<long long>(time.tv_sec) * 1000000LL + time.tv_usec;
    };
    std::printf("%lld %ld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss, micros(usage.ru_utime) + micros(usage.ru_stime));
    std::fflush(stdout);
    std::_Exit(0);
}

// The window itself may get no paint event when its children cover it: any widget's counts.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, &report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

} // namespace startup

// Call before show().
inline void reportWhenPainted(QWidget& window) {
    QCoreApplication::instance()->installEventFilter(new startup::FirstPaint(&window));
}
