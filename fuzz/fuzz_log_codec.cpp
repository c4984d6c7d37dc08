// SPDX-License-Identifier: MIT
// The log file codec on arbitrary bytes: reading a file and writing it back loses nothing but
// what the reading rules drop on purpose, a read text survives being saved and read again, and
// any text the editor may hold is written as one byte per character, two per line end.
#include "FuzzCheck.h"
#include "core/LineEnds.h"
#include "core/LogCodec.h"
#include "support/LogCodecSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using zumetra::fuzz::require;
using zumetra::testing::decodedLog;
using zumetra::testing::encodedLog;

// The file as a save writes it back: cut at the first zero byte, every line end CR LF.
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

void checkFile(std::string_view bytes) {
    const std::u16string text = decodedLog(bytes);
    const std::string written = encodedLog(text);
    require(written == normalised(bytes), "decode then encode gives the normalised file back",
            bytes);
    require(decodedLog(written) == text, "a read text reads the same after a save", bytes);
    require(text.find(u'\r') == std::u16string::npos, "a read text ends its lines in LF only",
            bytes);
    require(zumetra::uncarriedCharacters(text).empty(), "a read text holds only what files carry",
            bytes);
}

// Any UTF-16 text, lone surrogates included, as the editor may hold it.
void checkText(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    const std::string written = encodedLog(text);
    std::size_t lineEnds = 0;
    for (const char16_t unit : text)
        lineEnds += unit == u'\n' || unit == u'\u2028' || unit == u'\u2029' ? 1 : 0;
    const std::size_t characters = text.size() - [&] {
        std::size_t pairs = 0;
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                ++pairs;
                ++i;
            }
        }
        return pairs;
    }();
    require(written.size() == characters + lineEnds, "one byte per character, two per line end",
            bytes);
    require(zumetra::countLineEnds(text) == lineEnds, "every line end is counted", bytes);
    std::u16string lf = text;
    zumetra::makeLineEndsLf(lf);
    require(encodedLog(lf) == written, "a line end made LF is written as before", bytes);
    require(zumetra::countLineEnds(lf) ==
                static_cast<std::size_t>(std::count(lf.begin(), lf.end(), u'\n')),
            "every line end made LF is LF", bytes);
    require(written.find('\0') == std::string::npos, "no zero byte is ever written", bytes);
    const std::u16string carried = zumetra::toLogCharacters(text);
    require(zumetra::uncarriedCharacters(carried).empty(), "what is kept is carried", bytes);
    require(encodedLog(carried) == written,
            "replacing uncarried characters first writes the same file", bytes);
    checkFile(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkFile(bytes);
    checkText(bytes);
    return 0;
}
