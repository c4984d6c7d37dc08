// SPDX-License-Identifier: MIT
// The log file codec on arbitrary bytes: reading a file and writing it back loses nothing but
// what the reading rules drop on purpose, and a read text survives being saved and read again.
#include "FuzzCheck.h"
#include "core/LogCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using zumetra::fuzz::require;

// The file as the log should hold it: cut at the first zero byte, every line end CR LF.
std::string normalised(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows writes the line end
        if (bytes[i] == '\r' || bytes[i] == '\n')
            out += "\r\n";
        else
            out += bytes[i];
    }
    return out;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void checkFile(std::string_view bytes) {
    const std::string text = zumetra::decodeLogFile(bytes);
    const std::string written = zumetra::encodeLogText(text);
    require(written == normalised(bytes), "decode then encode gives the normalised file back",
            bytes);
    require(zumetra::decodeLogFile(written) == text, "a read text reads the same after a save",
            bytes);
    // Plain ASCII is the same as bytes and as UTF-8, so the reading itself must be idempotent.
    if (isAscii(text))
        require(zumetra::decodeLogFile(text) == text, "decoding its own output changes nothing",
                bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkFile(bytes);

    // The same bytes as in-memory UTF-8 (often malformed): what the encoder makes of them is a
    // file like any other, and replacing the characters a file cannot carry first changes
    // nothing in it.
    const std::string encoded = zumetra::encodeLogText(bytes);
    require(encoded.size() <= bytes.size(), "one byte at most per character", bytes);
    require(encoded.find('\0') == std::string::npos, "no zero byte is ever written", bytes);
    require(zumetra::encodeLogText(zumetra::toLogCharacters(bytes)) == encoded,
            "replacing uncarriable characters first writes the same file", bytes);
    checkFile(encoded);
    return 0;
}
