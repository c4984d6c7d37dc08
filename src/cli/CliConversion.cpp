// SPDX-License-Identifier: MIT
#include "CliConversion.h"

#include "ConverterWindow.h"
#include "Quantities.h"

#include <algorithm>

namespace zumetra {
namespace {

std::string JoinKeys(const TConverterWindow& window, std::size_t from) {
    std::string keys;
    for (const std::size_t target : window.PermittedTargets(from)) {
        if (!keys.empty())
            keys += ", ";
        keys += window.table().toUnits[target].key;
    }
    return keys;
}

std::string JoinUnitKeys(std::span<const TUnitEntry> units) {
    std::string keys;
    for (const TUnitEntry& unit : units) {
        if (!keys.empty())
            keys += ", ";
        keys += unit.key;
    }
    return keys;
}

std::string QuantityList() {
    std::string list;
    for (const TQuantityTable* table : AllQuantities()) {
        if (!list.empty())
            list += ", ";
        list += table->suffix;
    }
    return list;
}

CliConversion PairProblem(std::string problem) {
    CliConversion conversion;
    conversion.outcome = CliOutcome::Pair;
    conversion.problem = std::move(problem);
    return conversion;
}

} // namespace

CliConversion Convert(std::string_view quantity, std::string_view from, std::string_view to,
                      std::string_view value) {
    const TQuantityTable* table = FindQuantity(quantity);
    if (table == nullptr)
        return PairProblem("unknown quantity \"" + std::string(quantity) +
                           "\"; quantities: " + QuantityList());
    TConverterWindow window(*table);
    const std::size_t fromIndex = window.FromIndex(from);
    if (fromIndex == TConverterWindow::npos)
        return PairProblem("unknown unit \"" + std::string(from) + "\" in " +
                           std::string(quantity) + "; units: " + JoinUnitKeys(table->fromUnits));
    const std::size_t targetIndex = window.TargetIndex(to);
    const auto permitted = window.PermittedTargets(fromIndex);
    if (targetIndex == TConverterWindow::npos ||
        std::find(permitted.begin(), permitted.end(), targetIndex) == permitted.end())
        return PairProblem(std::string(quantity) + ": " + std::string(from) +
                           " does not convert to \"" + std::string(to) +
                           "\"; it converts to: " + JoinKeys(window, fromIndex));

    window.InitTargets();
    window.SelectFrom(fromIndex);
    if (window.checkedTarget() != targetIndex)
        window.SelectTarget(targetIndex);
    ComputeResult computed = window.Compute(value);

    CliConversion conversion;
    switch (computed.outcome) {
    case ComputeOutcome::Syntax:
        conversion.outcome = CliOutcome::Syntax;
        return conversion;
    case ComputeOutcome::Overflow:
        conversion.outcome = CliOutcome::Overflow;
        return conversion;
    case ComputeOutcome::Ok:
        break;
    }
    conversion.outcome = CliOutcome::Ok;
    conversion.result = window.resultText();
    computed.logLine.resize(computed.logLine.size() - 2); // drop CR LF
    conversion.logLine = std::move(computed.logLine);
    return conversion;
}

std::string AnswerBatchLine(std::string_view line) {
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return "!pair";
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    const CliConversion conversion = Convert(fields[0], fields[1], fields[2], line);
    switch (conversion.outcome) {
    case CliOutcome::Ok:
        return conversion.result + '\t' + conversion.logLine;
    case CliOutcome::Syntax:
        return "!syntax";
    case CliOutcome::Overflow:
        return "!overflow";
    case CliOutcome::Pair:
        break;
    }
    return "!pair";
}

std::string ListQuantities() {
    std::string out;
    for (const TQuantityTable* table : AllQuantities()) {
        out += table->suffix;
        out += '\t';
        out += table->caption.substr(1);
        out += '\n';
    }
    return out;
}

bool ListUnits(std::string_view quantity, std::string& out) {
    const TQuantityTable* table = FindQuantity(quantity);
    if (table == nullptr)
        return false;
    TConverterWindow window(*table);
    for (std::size_t from = 0; from < table->fromUnits.size(); ++from) {
        const TUnitEntry& unit = table->fromUnits[from];
        out += unit.key;
        out += '\t';
        out += unit.labelText;
        out += '\t';
        std::string_view defaultKey;
        for (const TDefaultTarget& entry : table->defaultTargets) {
            if (entry.from == unit.key)
                defaultKey = entry.to;
        }
        bool first = true;
        for (const std::size_t target : window.PermittedTargets(from)) {
            if (!first)
                out += ' ';
            first = false;
            out += table->toUnits[target].key;
            if (table->toUnits[target].key == defaultKey)
                out += '*';
        }
        out += '\n';
    }
    return true;
}

} // namespace zumetra
