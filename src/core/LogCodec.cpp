// SPDX-License-Identifier: MIT
#include "core/LogCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace zumetra {
namespace {

// Our own table rather than iconv or ICU: it is exact (glibc's iconv rejects the five
// undefined bytes), needs no library, and gives the command line and the window the very same
// bytes. Bytes 0x80-0xFF as the WHATWG index windows-1250, undefined bytes as U+0081 etc.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

struct ReverseEntry {
    char16_t codePoint;
    unsigned char byte;
};

constexpr std::array<ReverseEntry, 128> kReverse = [] {
    std::array<ReverseEntry, 128> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(entries.begin(), entries.end(), [](const ReverseEntry& a, const ReverseEntry& b) {
        return a.codePoint < b.codePoint;
    });
    return entries;
}();

constexpr char32_t kMalformed = 0xFFFFFFFF;

// Zero when the character has no nonzero byte.
unsigned char byteOf(char32_t codePoint) {
    if (codePoint >= 0x01 && codePoint <= 0x7F)
        return static_cast<unsigned char>(codePoint);
    if (codePoint < 0x80 || codePoint > 0xFFFF)
        return 0;
    const auto it = std::lower_bound(
        kReverse.begin(), kReverse.end(), codePoint,
        [](const ReverseEntry& e, char32_t cp) { return static_cast<char32_t>(e.codePoint) < cp; });
    return it != kReverse.end() && it->codePoint == codePoint ? it->byte : 0;
}

// Reads one character at `pos` and advances past it; a malformed sequence advances one byte.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80)
        return lead;
    std::size_t extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kMalformed;
    }
    if (utf8.size() - pos < extra)
        return kMalformed;
    for (std::size_t i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(utf8[pos + i]);
        if ((next & 0xC0) != 0x80)
            return kMalformed;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kMalformed;
    pos += extra;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string decodeLogFile(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' || byte == '\n') {
            utf8 += "\r\n";
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            appendUtf8(utf8, kHighHalf[byte - 0x80]);
        }
    }
    return utf8;
}

std::string encodeLogText(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const unsigned char byte = byteOf(nextCodePoint(utf8, pos));
        bytes += byte != 0 ? static_cast<char>(byte) : '?';
    }
    return bytes;
}

char encodeLogCharacter(char32_t codePoint) {
    const unsigned char byte = byteOf(codePoint);
    return byte != 0 ? static_cast<char>(byte) : '?';
}

bool isLogCharacter(char32_t codePoint) {
    return byteOf(codePoint) != 0;
}

std::string toLogCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(utf8, pos);
        if (isLogCharacter(cp))
            out.append(utf8.substr(start, pos - start));
        else
            out += '?';
    }
    return out;
}

} // namespace zumetra
