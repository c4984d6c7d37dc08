// SPDX-License-Identifier: MIT
// quotedWord on arbitrary bytes, as a message shows a word of the command line: what comes out
// is valid UTF-8 without a control character, and reading its escapes back gives the word.
#include "FuzzCheck.h"
#include "cli/QuotedWord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using zumetra::fuzz::require;

// The word back from between the quotes, by the escapes the man page lists.
std::string unescaped(std::string_view shown, char quote) {
    // The size test comes first in meaning too: a lone quote character would otherwise pass as
    // both the opening and the closing one.
    require(shown.size() >= 2 && shown.front() == quote && shown.back() == quote,
            "the word between its quotes", shown);
    shown = shown.substr(1, shown.size() - 2);
    std::string word;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // An escaped quote is consumed together with its backslash further down, so one met here
        // stands bare.
        require(shown[i] != quote, "a quote inside only after a backslash", shown);
        if (shown[i] != '\\') {
            word += shown[i];
            continue;
        }
        require(i + 1 < shown.size(), "no backslash at the end", shown);
        const char next = shown[++i];
        const std::string_view letters = "abtnvfre";
        const std::string_view controls = "\a\b\t\n\v\f\r\x1b";
        // The two strings run in parallel: 'n' is at index 3 of letters, and controls[3] is the
        // line feed.
        if (const std::size_t at = letters.find(next); at != std::string_view::npos) {
            word += controls[at];
        } else if (next >= '0' && next <= '3') {
            require(i + 2 < shown.size(), "three octal digits", shown);
            int byte = 0;
            // Both counters advance together; \302 gives 3, then 24, then 194, the byte 0xC2.
            for (int digit = 0; digit < 3; ++digit, ++i) {
                require(shown[i] >= '0' && shown[i] <= '7', "an octal digit", shown);
                byte = byte * 8 + (shown[i] - '0');
            }
            // The digit loop ends one past the third digit, and the outer loop's own step would
            // then skip a character.
            --i;
            word += static_cast<char>(byte);
        } else {
            require(next == '\\' || next == quote, "only a backslash or the quote escaped", shown);
            word += next;
        }
    }
    return word;
}

bool controlFree(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        // U+0080 to U+009F are control characters too, written in UTF-8 as 0xC2 followed by 0x80
        // to 0x9F.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) < 0xA0)
            return false;
    }
    return true;
}

// Well-formed UTF-8 as Unicode defines it (Table 3-7).
bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
        const std::uint8_t lead = at(0);
        std::size_t length = 1;
        // These bounds apply to the second byte only. The narrower ones shut out overlong forms
        // (after 0xE0 and 0xF0), surrogates (after 0xED) and values above U+10FFFF (after 0xF4).
        std::uint8_t low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        else
            return false;
        // The length is tested first, so a sequence cut off by the end of the text is refused
        // before at() reads beyond it.
        if (i + length > text.size() || at(1) < low || at(1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (at(k) < 0x80 || at(k) > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view word(reinterpret_cast<const char*>(data), size);
    // Each word is tried with both quotes, because only the enclosing one may be escaped: inside
    // double quotes, \' fails in unescaped().
    for (const char quote : {'"', '\''}) {
        const std::string shown = zumetra::quotedWord(word, quote);
        require(controlFree(shown), "no control character reaches the terminal", shown);
        require(validUtf8(shown), "valid UTF-8", shown);
        require(unescaped(shown, quote) == word, "the escapes give the word back", shown);
    }
    return 0;
}
