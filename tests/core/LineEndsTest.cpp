// SPDX-License-Identifier: MIT
#include "core/LineEnds.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zumetra {
namespace {

// A text of `length` letters with the given units at the given positions: the counter works in
// blocks, so a line end must count wherever it falls, at a block's edge or in the tail after the
// last whole block.
struct LineEndCase {
    const char* name;
    std::size_t length;
    std::vector<std::pair<std::size_t, char16_t>> units;
    std::size_t lineEnds;
};

std::u16string textOf(const LineEndCase& c) {
    std::u16string text(c.length, u'x');
    for (const auto& [position, unit] : c.units)
        text[position] = unit;
    return text;
}

class LineEndRule : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndRule, CountsAndTurnsToLfEveryLineEndAndNothingElse) {
    const std::u16string text = textOf(GetParam());
    EXPECT_EQ(countLineEnds(text), GetParam().lineEnds);

    std::u16string lf = text;
    makeLineEndsLf(lf);
    ASSERT_EQ(lf.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineEnd = text[i] == u'\n' || text[i] == u'\u2028' || text[i] == u'\u2029';
        EXPECT_EQ(lf[i], lineEnd ? u'\n' : text[i]) << "at " << i;
    }
    EXPECT_EQ(countLineEnds(lf), GetParam().lineEnds);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineEndRule,
    ::testing::Values(
        LineEndCase{"Empty", 0, {}, 0},
        LineEndCase{"OneOfEach", 5, {{0, u'\n'}, {2, u'\u2028'}, {4, u'\u2029'}}, 3},
        LineEndCase{"OnlyLineEnds", 3, {{0, u'\u2029'}, {1, u'\u2029'}, {2, u'\n'}}, 3},
        // Their neighbours, and what ends a line only in a file.
        LineEndCase{"NearMisses",
                    8,
                    {{0, u'\r'},
                     {1, u'\u2027'},
                     {2, u'\u202A'},
                     {3, u'\u202B'},
                     {4, u'\u0B0A'},
                     {5, u'\u010A'},
                     {6, u'\u000B'},
                     {7, u'\u2129'}},
                    0},
        LineEndCase{"AtEdgesOfBlocks",
                    97,
                    {{0, u'\u2028'}, {31, u'\n'}, {32, u'\u2029'}, {63, u'\n'}, {64, u'\u2028'}},
                    5},
        LineEndCase{"InTheTail", 70, {{64, u'\n'}, {69, u'\u2029'}}, 2},
        LineEndCase{"ShorterThanABlock", 31, {{30, u'\u2028'}}, 1},
        LineEndCase{
            "EveryUnitOfManyBlocks", 200,
            [] {
                std::vector<std::pair<std::size_t, char16_t>> all;
                for (std::size_t i = 0; i < 200; ++i)
                    all.push_back({i, i % 3 == 0 ? u'\n' : i % 3 == 1 ? u'\u2028' : u'\u2029'});
                return all;
            }(),
            200}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zumetra
