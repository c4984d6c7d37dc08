// SPDX-License-Identifier: MIT
// This process's memory as Linux counts it, for benchmarks that measure a case's own.
#pragma once

#include <fstream>
#include <string>

namespace zumetra::bench {

// Starts the peak (VmHWM) afresh at the resident size of now.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The resident memory now ("VmRSS:") or its peak since the last reset ("VmHWM:"), in MiB.
inline double memoryMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == key) {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

} // namespace zumetra::bench
