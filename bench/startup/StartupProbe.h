// SPDX-License-Identifier: MIT
// Both start-up programs report the same way: once the first event-loop turn after show() has
// run, print the wall clock (ns), the peak resident set size (KiB) and the processor time used so
// far (user and system, µs), then end at once: tear-down
// is not start-up, and leaving it out keeps profiles of these programs to what is measured.
#pragma once

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

inline void reportWhenShown() {
    QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto micros = [](const timeval& time) {
            return static_cast<long long>(time.tv_sec) * 1000000LL + time.tv_usec;
        };
        std::printf("%lld %ld %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss, micros(usage.ru_utime) + micros(usage.ru_stime));
        std::fflush(stdout);
        std::_Exit(0);
    });
}
