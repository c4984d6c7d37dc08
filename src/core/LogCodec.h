// SPDX-License-Identifier: MIT
// Results log files are windows-1250 text with CR LF line ends; in memory the log is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zumetra {

// Bytes of a log file to UTF-8 text: a zero byte ends the text, and every CR LF, lone CR and
// lone LF becomes CR LF (LF followed by CR counts as two line ends).
std::string decodeLogFile(std::string_view bytes);

// UTF-8 text to windows-1250 bytes, byte for byte; a character without a windows-1250 byte, a
// zero character or malformed UTF-8 becomes "?". Line ends are written as they are.
std::string encodeLogText(std::string_view utf8);

// The windows-1250 byte of one character, "?" where it has none (or for a zero character).
char encodeLogCharacter(char32_t codePoint);

// Whether a file can carry the character: it has a nonzero windows-1250 byte.
bool isLogCharacter(char32_t codePoint);

// The text with every character a file cannot carry replaced by "?", still UTF-8.
std::string toLogCharacters(std::string_view utf8);

} // namespace zumetra
