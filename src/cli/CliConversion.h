// SPDX-License-Identifier: MIT
// One conversion as a script asks for it: quantity, from-unit, target and value text, each unit
// and quantity named as people write them (core/UnitLookup.h). It replays what a user does in a
// fresh window: click FROM, click TO unless it is already the checked default, compute.
#pragma once

#include "core/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

struct QuantityTable;

struct CliConversion {
    std::string result;  // the result text
    std::string logLine; // the results-log line
};

struct CliProblem {
    enum class Kind { Syntax, Overflow, Pair };
    Kind kind;
    std::string text; // for Pair: what is wrong and what is offered instead
};

// What follows "not a number": the converter window's rule, which its own message does not say.
constexpr std::string_view numberRule =
    "Use a decimal point, no thousands separator, blanks only before it: -1234.5";

Result<CliConversion, CliProblem> convert(std::string_view quantity, std::string_view from,
                                          std::string_view to, std::string_view value);
// The same in the one quantity that has both units ("mm", "in"); a Pair problem where none or
// several have them.
Result<CliConversion, CliProblem> convert(std::string_view from, std::string_view to,
                                          std::string_view value);
// Whether three operands are QUANTITY FROM TO without a value rather than FROM TO VALUE: the
// first names a quantity and no quantity has the first two as units.
bool lacksValue(std::string_view first, std::string_view second);

// One target of "--all": its key and the results-log line, none where the result overflows.
struct TargetLine {
    std::string_view target;
    std::optional<std::string> logLine;
};

// "--all": every permitted target of FROM, the default target first and the others in group
// order, each line what convert(QUANTITY, FROM, TARGET, VALUE) logs. A Syntax problem where the
// value is not a number, an Overflow problem where it is beyond a double, a Pair problem where
// FROM is not a unit of the quantity.
Result<std::vector<TargetLine>, CliProblem>
convertToAll(std::string_view quantity, std::string_view from, std::string_view value);
// The same in the one quantity that has FROM as a unit.
Result<std::vector<TargetLine>, CliProblem> convertToAll(std::string_view from,
                                                         std::string_view value);
// Whether two operands of "--all" are QUANTITY FROM without a value rather than FROM VALUE: the
// first names a quantity and is a unit of none.
bool lacksValueOfAll(std::string_view first);
// The factor or formula of a permitted pair as its table holds it (core/FactorText.h), a Pair
// problem otherwise.
Result<std::string, CliProblem> pairFactorText(std::string_view quantity, std::string_view from,
                                               std::string_view to);

// Answers one "QUANTITY\tFROM\tTO\tVALUE" line (without its line end) as
// "RESULT\tLOGLINE" or "!syntax", "!overflow", "!pair".
std::string answerBatchLine(std::string_view line);

// "--help": what the program takes, naming the quantities in their picture-button order.
std::string usageText();
// A quantity as the usage text names it, its caption with a lower-case first letter: "dĺžka".
std::string quantityName(const QuantityTable& table);

// "--list": the quantities in picture-button order, the units of one quantity with their
// permitted targets and symbols, or the targets of one unit (a Pair problem for an unknown
// quantity or unit).
std::string listQuantities();
Result<std::string, CliProblem> listUnits(std::string_view quantity);
Result<std::string, CliProblem> listTargets(std::string_view quantity, std::string_view from);

} // namespace zumetra
