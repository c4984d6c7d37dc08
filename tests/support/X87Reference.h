// SPDX-License-Identifier: MIT
// The result text computed by the same steps on the x87 80-bit unit, which rounds to a 64-bit
// significand in hardware: the reference for the differential test and the fuzzer.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#if LDBL_MANT_DIG == 64

namespace zumetra::reference {

// With its own digit handling, so it shares nothing with the code under test.
inline std::string referenceFormat(double x) {
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "+Inf";
    const bool negative = std::signbit(x);
    long double v = std::fabs(static_cast<long double>(x));
    int k = 0;
    if (v >= 10) {
        for (;;) {
            const int q = std::ilogb(v) * 19728 / 65536;
            if (q == 0)
                break;
            k += q;
            const std::string power = "1e" + std::to_string(q);
            v = v / std::strtold(power.c_str(), nullptr);
        }
    }
    const long double product = v * 1e17L;
    const auto scaled = static_cast<unsigned long long>(std::nearbyint(product));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%019llu", scaled);
    std::string digits(buffer); // digits[0] is the carry digit
    digits.resize(80, '0');
    if (k > 35) {
        const std::size_t first = digits[0] == '1' ? 0 : 1;
        int two = (digits[first] - '0') * 10 + (digits[first + 1] - '0');
        int exponent = digits[0] == '1' ? k + 1 : k;
        if (digits[first + 2] >= '5')
            ++two;
        if (two == 100) {
            two = 10;
            ++exponent;
        }
        std::snprintf(buffer, sizeof buffer, "%c%d.%dE+%04d", negative ? '-' : ' ', two / 10,
                      two % 10, exponent);
        return buffer;
    }
    const int n = k + 7;
    std::string kept = digits.substr(0, static_cast<std::size_t>(n) + 1);
    if (n < 18 && digits[static_cast<std::size_t>(n) + 1] >= '5') {
        std::size_t position = kept.size();
        while (position-- > 0) {
            if (kept[position] == '9') {
                kept[position] = '0';
            } else {
                ++kept[position];
                break;
            }
        }
    }
    std::string integer = kept.substr(0, static_cast<std::size_t>(k) + 2);
    if (integer[0] == '0')
        integer.erase(0, 1);
    std::string decimals = kept.substr(static_cast<std::size_t>(k) + 2, 6);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return (negative ? "-" : "") + integer + (decimals.empty() ? "" : "." + decimals);
}

} // namespace zumetra::reference

#endif
