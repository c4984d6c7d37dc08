// SPDX-License-Identifier: MIT
#include "core/LogCodec.h"

#include "core/LineEnds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zumetra {
namespace {

// Our own table rather than iconv or ICU: it is exact (glibc's iconv rejects the five
// undefined bytes) and needs no library. Bytes 0x80-0xFF as the WHATWG index windows-1250,
// undefined bytes as U+0081 etc.
constexpr std::array<char16_t, 128> highHalf = {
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

constexpr std::array<ReverseEntry, 128> highHalfByCharacter = [] {
    std::array<ReverseEntry, 128> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {highHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(entries.begin(), entries.end(), [](const ReverseEntry& a, const ReverseEntry& b) {
        return a.codePoint < b.codePoint;
    });
    return entries;
}();

// Zero when the character has no nonzero byte; a surrogate has none.
unsigned char byteOf(char16_t codeUnit) {
    if (codeUnit >= 0x01 && codeUnit <= 0x7F)
        return static_cast<unsigned char>(codeUnit);
    if (codeUnit < 0x80)
        return 0;
    const auto it =
        std::lower_bound(highHalfByCharacter.begin(), highHalfByCharacter.end(), codeUnit,
                         [](const ReverseEntry& e, char16_t unit) { return e.codePoint < unit; });
    return it != highHalfByCharacter.end() && it->codePoint == codeUnit ? it->byte : 0;
}

// The length of the character at `pos`: 2 for a surrogate pair, else 1.
std::size_t characterLength(std::u16string_view text, std::size_t pos) {
    const auto isHigh = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    return isHigh(text[pos]) && pos + 1 < text.size() && isLow(text[pos + 1]) ? 2 : 1;
}

bool isCarried(char16_t codeUnit) {
    return isLineEnd(codeUnit) || byteOf(codeUnit) != 0;
}

} // namespace

// Through a pointer rather than an append for each byte, which was most of the time it took
// to open a large log.
std::size_t decodeLogFile(std::string_view bytes, char16_t* text) {
    bytes = bytes.substr(0, bytes.find('\0'));
    char16_t* out = text;
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    while (in != end) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they are ASCII without a CR: most of a log is.
        while (end - in >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i cr = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r'));
            const int other = _mm_movemask_epi8(_mm_or_si128(chunk, cr));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            // The plain bytes before the first other one are kept; that one goes on below.
            const int kept = other == 0 ? 16 : __builtin_ctz(other);
            in += kept;
            out += kept;
            if (kept < 16)
                break;
        }
        if (in == end)
            break;
#endif
        const auto byte = static_cast<unsigned char>(*in++);
        if (byte >= 0x80) {
            *out++ = highHalf[byte - 0x80];
        } else if (byte == '\r') {
            *out++ = u'\n';
            if (in != end && *in == '\n')
                ++in;
        } else {
            *out++ = byte;
        }
    }
    return static_cast<std::size_t>(out - text);
}

// Through a pointer rather than an append for each character, as in decodeLogFile; at most two
// bytes a character, so nothing has to be counted first.
std::size_t encodeLogText(std::u16string_view text, char* const bytes) {
    char* out = bytes;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
#if defined(__SSE2__)
        // Eight characters at a time while they are plain ASCII: most of a log is.
        while (text.size() - pos >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&text[pos]));
            const __m128i zero = _mm_setzero_si128();
            const __m128i ascii =
                _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(-0x80)), zero);
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(units, zero),
                                                 _mm_cmpeq_epi16(units, _mm_set1_epi16('\n')));
            const int plain = _mm_movemask_epi8(_mm_andnot_si128(special, ascii));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            // The plain units before the first other one are kept; that one goes on below.
            const int kept = plain == 0xFFFF ? 8 : __builtin_ctz(~plain) / 2;
            out += kept;
            pos += static_cast<std::size_t>(kept);
            if (kept < 8)
                break;
        }
        if (pos == text.size())
            break;
#endif
        const char16_t unit = text[pos];
        if (isLineEnd(unit)) {
            *out++ = '\r';
            *out++ = '\n';
        } else if (unit >= 0x01 && unit <= 0x7F) {
            *out++ = static_cast<char>(unit);
        } else if (characterLength(text, pos) == 2) {
            *out++ = '?';
            ++pos;
        } else {
            const unsigned char byte = byteOf(unit);
            *out++ = byte != 0 ? static_cast<char>(byte) : '?';
        }
    }
    return static_cast<std::size_t>(out - bytes);
}

std::vector<UncarriedCharacter> uncarriedCharacters(std::u16string_view text) {
    std::vector<UncarriedCharacter> uncarried;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = characterLength(text, pos);
        if (length != 1 || !isCarried(text[pos]))
            uncarried.push_back({pos, length});
        pos += length;
    }
    return uncarried;
}

std::u16string toLogCharacters(std::u16string_view text) {
    std::u16string carried;
    carried.reserve(text.size());
    std::size_t done = 0;
    for (const UncarriedCharacter& c : uncarriedCharacters(text)) {
        carried.append(text.substr(done, c.position - done)).append(u"?");
        done = c.position + c.length;
    }
    return carried.append(text.substr(done));
}

} // namespace zumetra
