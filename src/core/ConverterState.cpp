// SPDX-License-Identifier: MIT
#include "core/ConverterState.h"

#include "core/ExtendedFloat.h"
#include "core/NumberText.h"

#include <cmath>

namespace zumetra {
namespace {

// Tracks which units of a quantity table are selected and turns typed numbers into a result text
// and a log line. Selecting a from-unit can narrow the enabled targets and, where the unit has a
// default, moves the checked target and both labels to it; selecting a target changes only the
// target side. compute then looks up the pair for the two checked indices, evaluates its formula
// or factor in extended precision and formats the outcome. Units are addressed by index, while
// pairs and defaults name them by key, hence the linear searches. The table is held by pointer and
// must outlive the state.
std::size_t indexOf(std::span<const UnitEntry> units, std::string_view key) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].key == key)
            return i;
    }
    return ConverterState::npos;
}

// An empty text skips its step and so the rounding that step would bring. With the constants
// "-32", "0.555555" and "273", x = 212 gives 180, then 99.9999, then 372.9999.
ExtendedFloat evaluate(const Formula& formula, const ExtendedFloat& x) {
    ExtendedFloat value = x;
    if (!formula.offsetBefore.empty())
        value = value + ExtendedFloat::fromDecimal(formula.offsetBefore);
    if (!formula.multiplier.empty())
        value = value * ExtendedFloat::fromDecimal(formula.multiplier);
    if (!formula.offsetAfter.empty())
        value = value + ExtendedFloat::fromDecimal(formula.offsetAfter);
    return value;
}

} // namespace

ConverterState::ConverterState(const QuantityTable& table)
    : table_(&table), checkedFrom_(indexOf(table.fromUnits, table.initialFrom)),
      targetEnabled_(table.toUnits.size(), true),
      fromLabel_(table.fromUnits[checkedFrom_].labelText) {
    // The pointer is used unchecked: initialFrom must be a key in fromUnits and needs a default
    // entry whose target is in toUnits.
    const DefaultTarget* defaultTarget = findDefault(checkedFrom_);
    checkedTarget_ = targetIndex(defaultTarget->to);
    targetLabel_ = defaultLabel(*defaultTarget, checkedTarget_);
}

std::size_t ConverterState::fromIndex(std::string_view key) const {
    return indexOf(table_->fromUnits, key);
}

std::size_t ConverterState::targetIndex(std::string_view key) const {
    return indexOf(table_->toUnits, key);
}

const PairFactor* ConverterState::findPair(std::size_t fromIndex, std::size_t targetIndex) const {
    const std::string_view from = table_->fromUnits[fromIndex].key;
    const std::string_view to = table_->toUnits[targetIndex].key;
    for (const PairFactor& pair : table_->pairs) {
        if (pair.from == from && pair.to == to)
            return &pair;
    }
    return nullptr;
}

// Looks the pair up afresh instead of using currentPair_, which is set only during compute and can
// lag behind the clicks. The view points into the table or into fromLabel_, so a later selectFrom
// can invalidate it.
std::string_view ConverterState::inputName() const {
    const PairFactor* pair = findPair(checkedFrom_, checkedTarget_);
    return pair != nullptr && !pair->fromText.empty() ? pair->fromText
                                                      : std::string_view(fromLabel_);
}

const DefaultTarget* ConverterState::findDefault(std::size_t fromIndex) const {
    const std::string_view from = table_->fromUnits[fromIndex].key;
    for (const DefaultTarget& entry : table_->defaultTargets) {
        if (entry.from == from)
            return &entry;
    }
    return nullptr;
}

// One pass over the pairs: this runs on every from-unit click and every command-line line.
std::vector<std::size_t> ConverterState::permittedTargets(std::size_t fromIndex) const {
    const std::string_view from = table_->fromUnits[fromIndex].key;
    // One flag per target drops duplicates and puts the result in toUnits order: pairs leading to
    // targets 2, 0 and 2 give {0, 2}.
    std::vector<bool> offered(table_->toUnits.size(), false);
    for (const PairFactor& pair : table_->pairs) {
        if (pair.from != from)
            continue;
        const std::size_t target = targetIndex(pair.to);
        if (target != npos)
            offered[target] = true;
    }
    std::vector<std::size_t> permitted;
    for (std::size_t target = 0; target < offered.size(); ++target) {
        if (offered[target])
            permitted.push_back(target);
    }
    return permitted;
}

// Checking from code behaves like a click: it runs selectTarget unless already checked.
void ConverterState::checkTarget(std::size_t targetIndex) {
    if (targetIndex == checkedTarget_)
        return;
    checkedTarget_ = targetIndex;
    targetLabel_ = table_->toUnits[targetIndex].labelText;
}

void ConverterState::selectFrom(std::size_t fromIndex) {
    if (fromIndex >= table_->fromUnits.size() || fromIndex == checkedFrom_)
        return;
    checkedFrom_ = fromIndex;
    if (table_->enablingRule) {
        targetEnabled_.assign(targetEnabled_.size(), false);
        for (const std::size_t target : permittedTargets(fromIndex))
            targetEnabled_[target] = true;
    }
    const DefaultTarget* defaultTarget = findDefault(fromIndex);
    if (defaultTarget == nullptr)
        return;
    const std::size_t target = targetIndex(defaultTarget->to);
    // checkTarget writes the target's plain label, or nothing if that target is already checked,
    // so the default's own label has to be written after it.
    checkTarget(target);
    fromLabel_ = table_->fromUnits[fromIndex].labelText;
    targetLabel_ = defaultLabel(*defaultTarget, target);
}

std::string_view ConverterState::defaultLabel(const DefaultTarget& defaultTarget,
                                              std::size_t targetIndex) const {
    return defaultTarget.labelText.empty() ? table_->toUnits[targetIndex].labelText
                                           : defaultTarget.labelText;
}

void ConverterState::selectTarget(std::size_t targetIndex) {
    // The range test must come first, because targetEnabled_ is indexed without a check of its
    // own.
    if (targetIndex >= table_->toUnits.size() || !targetEnabled_[targetIndex])
        return;
    checkTarget(targetIndex);
}

void ConverterState::initTargets() {
    if (!table_->enablingRule)
        return;
    targetEnabled_.assign(targetEnabled_.size(), false);
    for (const std::size_t target : permittedTargets(checkedFrom_))
        targetEnabled_[target] = true;
    // Straight after construction this target is already checked, so checkTarget returns at once
    // and a label override from the default entry survives.
    if (const DefaultTarget* defaultTarget = findDefault(checkedFrom_))
        checkTarget(targetIndex(defaultTarget->to));
}

void ConverterState::lookupFactor() {
    if (const PairFactor* pair = findPair(checkedFrom_, checkedTarget_)) {
        currentFactor_ = pair->factor;
        currentPair_ = pair;
    }
}

Result<std::string, ComputeError> ConverterState::compute(std::string_view input) {
    const Result<double, ParseError> parsed = parseNumber(input);
    if (!parsed.ok()) {
        return Failure{parsed.error() == ParseError::Syntax ? ComputeError::Syntax
                                                            : ComputeError::Overflow};
    }

    lookupFactor();
    const ExtendedFloat x = ExtendedFloat::fromDouble(parsed.value());
    const ExtendedFloat exact = currentPair_ != nullptr && !currentPair_->formula.empty()
                                    ? evaluate(currentPair_->formula, x)
                                    : x * ExtendedFloat::fromDouble(currentFactor_);
    const double result = toDouble(exact);
    // A finite extended value can exceed the range of a double, as 1e308 times 100 does. Returning
    // here, before resultText_ is assigned, keeps the previous result on display.
    if (std::isinf(result) && exact.kind == ExtendedFloat::Kind::Finite)
        return Failure{ComputeError::Overflow};

    resultText_ = formatResult(result);
    const bool ownTexts = currentPair_ != nullptr && !currentPair_->fromText.empty();
    const std::string_view fromText = ownTexts ? currentPair_->fromText : fromLabel_;
    const std::string_view toText = ownTexts ? currentPair_->toText : targetLabel_;

    std::string line;
    // The six extra characters are the two blanks after the input, " = " and the blank before
    // toText.
    line.reserve(input.size() + fromText.size() + resultText_.size() + toText.size() + 6);
    line.append(input).append("  ").append(fromText).append(" = ");
    line.append(resultText_).append(" ").append(toText);
    return line;
}

} // namespace zumetra
