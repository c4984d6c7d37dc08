// SPDX-License-Identifier: MIT
// Every stated conversion, through the window model as the view drives it.
#include "WindowDriver.h"
#include "core/ConverterState.h"
#include "support/ConversionFacts.h"

#include <gtest/gtest.h>
#include <string>

namespace zumetra {
namespace {

// Replays each stated conversion on a freshly created window state: it picks the table for the
// quantity, chooses the two units, computes the input, and compares both the shown result and the
// returned log line.
class ConversionFactModel : public testing::TestWithParam<ConversionFact> {};

TEST_P(ConversionFactModel, ShowsResultAndLogsLine) {
    const ConversionFact& fact = GetParam();
    ConverterState window = createdWindow(tableOf(fact.quantity));
    choose(window, fact.from, fact.to);
    const auto logLine = window.compute(fact.input);
    // Must stop the test on failure, since the log line is read from this result below.
    ASSERT_TRUE(logLine.ok());
    EXPECT_EQ(window.resultText(), fact.result);
    EXPECT_EQ(logLine.value(), fact.logLine);
}

INSTANTIATE_TEST_SUITE_P(Facts, ConversionFactModel, testing::ValuesIn(conversionFacts),
                         [](const testing::TestParamInfo<ConversionFact>& info) {
                             return conversionFactName(info.param);
                         });

} // namespace
} // namespace zumetra
