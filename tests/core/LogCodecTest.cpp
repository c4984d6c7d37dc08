// SPDX-License-Identifier: MIT
#include "core/LogCodec.h"

#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <iconv.h>
#include <random>
#include <string>
#include <string_view>

namespace zumetra {
namespace {

// glibc's own converter as an independent reference; empty when it rejects the byte.
std::string iconvDecode(char byte) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "iconv has no WINDOWS-1250";
    char in[1] = {byte};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        return {};
    return std::string(out, sizeof out - outLeft);
}

class EveryByte : public testing::TestWithParam<int> {};

TEST_P(EveryByte, DecodesAsReferenceAndEncodesBack) {
    const char byte = static_cast<char>(GetParam());
    const std::string one(1, byte);
    const std::string text = decodeLogFile(one);
    if (byte == '\r' || byte == '\n') {
        EXPECT_EQ(text, "\r\n");
        EXPECT_EQ(encodeLogText(text), "\r\n");
        return;
    }
    const std::string reference = iconvDecode(byte);
    if (reference.empty()) { // one of the five bytes windows-1250 leaves undefined
        std::string control;
        control += static_cast<char>(0xC2);
        control += byte;
        EXPECT_EQ(text, control);
    } else {
        EXPECT_EQ(text, reference);
    }
    EXPECT_EQ(encodeLogText(text), one);
}

INSTANTIATE_TEST_SUITE_P(Windows1250, EveryByte, testing::Range(0x01, 0x100),
                         [](const testing::TestParamInfo<int>& info) {
                             char name[8];
                             std::snprintf(name, sizeof name, "x%02X", info.param);
                             return std::string(name);
                         });

TEST(LogCodec, UndefinedBytesAreTheFiveFromTheIndex) {
    int undefined = 0;
    for (int b = 0x80; b <= 0xFF; ++b)
        undefined += iconvDecode(static_cast<char>(b)).empty() ? 1 : 0;
    EXPECT_EQ(undefined, 5);
    EXPECT_EQ(decodeLogFile("\x81\x83\x88\x90\x98"), "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98");
}

TEST(LogCodec, AllBytesInOneFileSurvive) {
    std::string bytes;
    for (int b = 0x01; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    std::string expected;
    for (char c : bytes)
        expected += (c == '\r' || c == '\n') ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(encodeLogText(decodeLogFile(bytes)), expected);
}

struct LineEndCase {
    const char* name;
    std::string_view bytes;
    std::string_view text;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, BecomeCrLf) {
    EXPECT_EQ(decodeLogFile(GetParam().bytes), GetParam().text);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(Table, LineEnds,
                         testing::Values(LineEndCase{"CrLfKept", "a\r\nb\r\n", "a\r\nb\r\n"},
                                         LineEndCase{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
                                         LineEndCase{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
                                         LineEndCase{"LfCrIsTwo", "a\n\rb", "a\r\n\r\nb"},
                                         LineEndCase{"CrCrLfIsTwo", "a\r\r\nb", "a\r\n\r\nb"},
                                         LineEndCase{"CrLfLfIsTwo", "a\r\n\nb", "a\r\n\r\nb"},
                                         LineEndCase{"LeadingLf", "\nb", "\r\nb"},
                                         LineEndCase{"NoLineEnd", "abc", "abc"},
                                         LineEndCase{"Empty", "", ""},
                                         LineEndCase{"NulEndsText", "ab\0cd"sv, "ab"},
                                         LineEndCase{"NulFirst", "\0abc"sv, ""},
                                         LineEndCase{"CrBeforeNul", "a\r\0\nb"sv, "a\r\n"}),
                         [](const testing::TestParamInfo<LineEndCase>& info) {
                             return std::string(info.param.name);
                         });

struct EncodeCase {
    const char* name;
    std::string_view utf8;
    std::string_view bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesBytes) {
    EXPECT_EQ(encodeLogText(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Encode,
    testing::Values(EncodeCase{"Slovak", "Dĺžka ťaháň Ľ\r\n",
                               "D\xE5\x9Eka \x9D"
                               "ah\xE1\xF2 \xBC\r\n"},
                    EncodeCase{"EuroAndQuotes", "€„“", "\x80\x84\x93"},
                    EncodeCase{"OutsideBecomesQuestionMark", "añb", "a?b"},
                    EncodeCase{"FourByteCharacterIsOneQuestionMark", "a😀b", "a?b"},
                    EncodeCase{"ZeroCharacter", "a\0b"sv, "a?b"},
                    EncodeCase{"TruncatedSequence", "a\xC3", "a?"},
                    EncodeCase{"OverlongSlash", "\xC0\xAF", "??"},
                    EncodeCase{"Surrogate", "\xED\xA0\x80", "???"},
                    EncodeCase{"LoneContinuation", "\x80x", "?x"}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(LogCodec, RepresentableSubset) {
    EXPECT_TRUE(isLogCharacter(U'\t'));
    EXPECT_TRUE(isLogCharacter(U'\u0081'));
    EXPECT_TRUE(isLogCharacter(U'\u02D9'));
    EXPECT_TRUE(isLogCharacter(U'\u2122'));
    EXPECT_FALSE(isLogCharacter(U'\0'));
    EXPECT_FALSE(isLogCharacter(U'\u00F1'));
    EXPECT_FALSE(isLogCharacter(U'\u2028'));
    EXPECT_FALSE(isLogCharacter(U'\U0001F600'));
    EXPECT_EQ(toLogCharacters("žltý kôň ñ 😀 \xFF"), "žltý kôň ? ? ?");
}

// Seeded random files: decoding is a fixed point of encode-then-decode, and the representable
// subset is a fixed point of itself.
TEST(LogCodec, Idempotent) {
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> byteOf(0, 255);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(static_cast<std::size_t>(byteOf(random) % 64), '\0');
        for (char& c : bytes)
            c = static_cast<char>(byteOf(random));
        const std::string text = decodeLogFile(bytes);
        ASSERT_EQ(decodeLogFile(encodeLogText(text)), text);
        ASSERT_EQ(toLogCharacters(text), text);
        const std::string subset = toLogCharacters(bytes);
        ASSERT_EQ(toLogCharacters(subset), subset);
        ASSERT_EQ(encodeLogText(subset), encodeLogText(bytes));
    }
}

} // namespace
} // namespace zumetra
