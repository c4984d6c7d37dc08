// SPDX-License-Identifier: MIT
// What ends a line of a results log in memory: LF, or U+2028 or U+2029 as a text editor's
// document keeps them. In its file each of them is CR LF.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zumetra {

constexpr bool isLineEnd(char16_t unit) {
    // U+2028 and U+2029 differ only in the lowest bit.
    return unit == u'\n' || (unit | 1) == u'\u2029';
}

// The line ends in `text`.
std::size_t countLineEnds(std::u16string_view text);

// Makes every line end of `text` LF, the one a text read from a file has.
void makeLineEndsLf(std::span<char16_t> text);

} // namespace zumetra
