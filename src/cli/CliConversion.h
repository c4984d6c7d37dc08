// SPDX-License-Identifier: MIT
// One conversion as a script asks for it: quantity suffix, from key, target key, value text.
// It replays what a user does in a fresh window: click FROM, click TO unless it is already the
// checked default, compute.
#pragma once

#include "core/Result.h"

#include <string>
#include <string_view>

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

Result<CliConversion, CliProblem> convert(std::string_view quantity, std::string_view from,
                                          std::string_view to, std::string_view value);

// Answers one "QUANTITY\tFROM\tTO\tVALUE" line (without its line end) as
// "RESULT\tLOGLINE" or "!syntax", "!overflow", "!pair".
std::string answerBatchLine(std::string_view line);

// "--help": what the program takes, naming the quantities in their picture-button order.
std::string usageText();
// A quantity as the usage text names it, its caption with a lower-case first letter: "dĺžka".
std::string quantityName(const QuantityTable& table);

// "--list": the quantities in picture-button order, or the units of one quantity with their
// permitted targets (a Pair problem for an unknown quantity).
std::string listQuantities();
Result<std::string, CliProblem> listUnits(std::string_view quantity);

} // namespace zumetra
