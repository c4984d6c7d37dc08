// SPDX-License-Identifier: MIT
// Both start-up programs report the same way: once the first event-loop turn after show() has
// run, print the wall clock (ns) and the peak resident set size (KiB), then end at once: tear-down
// is not start-up, and leaving it out keeps profiles of these programs to what is measured.
#pragma once

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

inline void ReportWhenShown() {
    QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    });
}
