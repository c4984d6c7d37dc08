// SPDX-License-Identifier: MIT
#include "cli/QuotedWord.h"

#include <cstdint>

namespace zumetra {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 if there is none: no
// overlong form, no surrogate, nothing beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; the loop in quotedWord sees
    // to that.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    // These bounds hold for the second byte only, where overlong forms, surrogates and values
    // beyond U+10FFFF show: after E0 it starts at A0, after ED it ends at 9F.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // ASCII, stray continuation bytes, C0 and C1 (overlong only) and F5 upwards.
        return 0;
    }
    // The size is tested first, so that a sequence cut off at the end is not read past it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

void appendOctal(std::string& out, std::uint8_t byte) {
    out += '\\';
    // Two, three and three bits: C3 is 195, giving 3, 0 and 3, hence \303. The fixed three digits
    // keep a digit that follows in the word apart.
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// The letter of a control character's C escape, or 0 for one that has none.
char escapeLetter(std::uint8_t byte) {
    switch (byte) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\v':
        return 'v';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    case 0x1B:
        return 'e';
    default:
        return 0;
    }
}

void appendControl(std::string& out, std::uint8_t byte) {
    if (const char letter = escapeLetter(byte); letter != 0) {
        out += '\\';
        out += letter;
    } else {
        // For example 01 becomes \001 and DEL becomes \177.
        appendOctal(out, byte);
    }
}

} // namespace

std::string quotedWord(std::string_view word, char quote) {
    std::string out(1, quote);
    while (!word.empty()) {
        const auto byte = static_cast<std::uint8_t>(word.front());
        // Doubling a backslash of the word keeps it distinct from the escapes written here.
        if (byte == '\\' || byte == static_cast<std::uint8_t>(quote)) {
            out += '\\';
            out += word.front();
            word.remove_prefix(1);
        } else if (byte < 0x20 || byte == 0x7F) {
            appendControl(out, byte);
            word.remove_prefix(1);
        } else if (byte < 0x80) {
            out += word.front();
            word.remove_prefix(1);
        } else if (const std::size_t length = sequenceLength(word); length == 0) {
            // Only one byte is consumed, so a valid character right after a broken one is still
            // recognized.
            appendOctal(out, byte);
            word.remove_prefix(1);
        } else {
            // U+0080 to U+009F: C2 80 to C2 9F; terminals take some of them as commands.
            const bool c1 = byte == 0xC2 && static_cast<std::uint8_t>(word[1]) <= 0x9F;
            // A C1 character is escaped byte by byte: C2 9B becomes \302\233.
            for (std::size_t i = 0; i < length; ++i) {
                if (c1)
                    appendOctal(out, static_cast<std::uint8_t>(word[i]));
                else
                    out += word[i];
            }
            word.remove_prefix(length);
        }
    }
    out += quote;
    return out;
}

} // namespace zumetra
