// SPDX-License-Identifier: MIT
// formatResult on every double the fuzzer can make, against the same steps done on the x87
// 80-bit unit, which rounds to the same 64-bit significand in hardware.
#include "FuzzCheck.h"
#include "core/NumberText.h"
#include "support/X87Reference.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if LDBL_MANT_DIG != 64
#error "the reference needs long double to be the x87 80-bit format"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != sizeof(double))
        return -1; // keeps inputs of other lengths out of the corpus
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    const std::string text = zumetra::formatResult(x);
    char hex[64];
    std::snprintf(hex, sizeof hex, "%a", x);
    // No conversion produces NaN and the rules give it no text; it only must not break.
    if (std::isnan(x)) {
        zumetra::fuzz::require(!text.empty(), "NaN gives some text", hex);
        return 0;
    }
    zumetra::fuzz::require(text == zumetra::reference::referenceFormat(x),
                           "same text as the 80-bit steps",
                           std::string(hex) + " gives " + text + ", 80-bit steps give " +
                               zumetra::reference::referenceFormat(x));
    return 0;
}
