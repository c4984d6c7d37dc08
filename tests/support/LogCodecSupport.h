// SPDX-License-Identifier: MIT
// The log codec with strings in and out, as the tests and fuzzers check it; the program itself
// decodes and encodes into buffers of its own.
#pragma once

#include "core/LogCodec.h"

#include <string>
#include <string_view>

namespace zumetra::testing {

inline std::u16string decodedLog(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    text.resize(decodeLogFile(bytes, text.data()));
    return text;
}

inline std::string encodedLog(std::u16string_view text) {
    std::string bytes(2 * text.size(), '\0');
    bytes.resize(encodeLogText(text, bytes.data()));
    return bytes;
}

} // namespace zumetra::testing
