// SPDX-License-Identifier: MIT
// The one way between a results log in memory and its file. In memory the log is UTF-16 text
// whose lines end as core/LineEnds.h says; on disk it is windows-1250 with CR LF line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// A file's bytes as text, into `text`, which has room for `bytes.size()` units; returns the
// units written. A zero byte ends the text, and every CR LF, lone CR and lone LF becomes LF
// (LF followed by CR counts as two line ends).
std::size_t decodeLogFile(std::string_view bytes, char16_t* text);

// Text as a file's bytes, into `bytes`, which has room for twice `text.size()`; returns the
// bytes written. Each line end (core/LineEnds.h) becomes CR LF; a character without a
// windows-1250 byte (a zero character, a lone surrogate, a surrogate pair as one character)
// becomes "?".
std::size_t encodeLogText(std::u16string_view text, char* bytes);

// One character a file cannot carry: its position and length (2 for a surrogate pair).
struct UncarriedCharacter {
    std::size_t position;
    std::size_t length;
};

// The characters of `text`, in order, that a save would write as "?". Line ends are carried.
std::vector<UncarriedCharacter> uncarriedCharacters(std::u16string_view text);

// `text` with each character a file cannot carry replaced by "?".
std::u16string toLogCharacters(std::u16string_view text);

} // namespace zumetra
