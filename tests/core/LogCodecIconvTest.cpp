// SPDX-License-Identifier: MIT
// Every byte against glibc's converter: mingw has no iconv, so this half runs on Linux only.
#include "core/LogCodec.h"
#include "support/LogCodecSupport.h"

#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

namespace zumetra {
namespace {

using testing::decodedLog;
using testing::encodedLog;

// glibc's own converter as an independent reference; 0 when it rejects the byte.
char16_t iconvDecode(char byte) {
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return u'!';
    char in[1] = {byte};
    unsigned char out[2] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || outLeft != 0)
        return 0;
    return static_cast<char16_t>(out[0] | out[1] << 8);
}

class EveryByte : public ::testing::TestWithParam<int> {};

TEST_P(EveryByte, DecodesAsReferenceAndEncodesBack) {
    const char byte = static_cast<char>(GetParam());
    const std::string one(1, byte);
    const std::u16string text = decodedLog(one);
    if (byte == '\r' || byte == '\n') {
        EXPECT_EQ(text, u"\n");
        EXPECT_EQ(encodedLog(text), "\r\n");
        return;
    }
    const char16_t reference = iconvDecode(byte);
    // One of the five bytes windows-1250 leaves undefined reads as the C1 control of its value.
    const char16_t expected = reference != 0 ? reference : static_cast<unsigned char>(byte);
    EXPECT_EQ(text, std::u16string(1, expected));
    EXPECT_EQ(encodedLog(text), one);
}

INSTANTIATE_TEST_SUITE_P(Windows1250, EveryByte, ::testing::Range(0x01, 0x100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[8];
                             std::snprintf(name, sizeof name, "x%02X", info.param);
                             return std::string(name);
                         });

TEST(LogCodec, UndefinedBytesAreTheFiveFromTheIndex) {
    int undefined = 0;
    for (int b = 0x80; b <= 0xFF; ++b)
        undefined += iconvDecode(static_cast<char>(b)) == 0 ? 1 : 0;
    EXPECT_EQ(undefined, 5);
    EXPECT_EQ(decodedLog("\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098");
}

} // namespace
} // namespace zumetra
