// SPDX-License-Identifier: MIT
// The run-time state of one converter window and its operations, without any toolkit: the
// view forwards clicks here and renders the state back.
#pragma once

#include "core/QuantityTable.h"
#include "core/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// Why a computation gave no result; the result text stays as it was.
enum class ComputeError { Syntax, Overflow };

class ConverterState {
public:
    // The designed state: the initial from-unit and its default target checked, every target
    // enabled, the labels choosing that from-unit writes, empty result, factor 0.
    explicit ConverterState(const QuantityTable& table);

    const QuantityTable& table() const { return *table_; }

    // Indices into table().fromUnits / table().toUnits, or npos.
    std::size_t fromIndex(std::string_view key) const;
    std::size_t targetIndex(std::string_view key) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // User clicks. A click on the checked button, or on a disabled target, runs nothing.
    void selectFrom(std::size_t fromIndex);
    void selectTarget(std::size_t targetIndex);
    // Narrows the designed state to the initial from-unit's targets; writes no label.
    void initTargets();
    // Parses `input`, computes into the result text and returns the log line, without a line
    // end.
    Result<std::string, ComputeError> compute(std::string_view input);

    std::size_t checkedFrom() const { return checkedFrom_; }
    std::size_t checkedTarget() const { return checkedTarget_; }
    bool targetEnabled(std::size_t targetIndex) const { return targetEnabled_[targetIndex]; }
    const std::string& fromLabel() const { return fromLabel_; }
    const std::string& targetLabel() const { return targetLabel_; }
    const std::string& resultText() const { return resultText_; }
    // What the typed number is, for a screen reader: the checked pair's own name of its from
    // side where the pair has one (the fuels window's "liter benzín": medium and unit), else
    // the from label.
    std::string_view inputName() const;

    // Targets offered for a from-unit, in group order (what selectFrom enables).
    std::vector<std::size_t> permittedTargets(std::size_t fromIndex) const;

private:
    void lookupFactor();
    const PairFactor* findPair(std::size_t fromIndex, std::size_t targetIndex) const;
    const DefaultTarget* findDefault(std::size_t fromIndex) const;
    void checkTarget(std::size_t targetIndex);
    std::string_view defaultLabel(const DefaultTarget& defaultTarget,
                                  std::size_t targetIndex) const;

    const QuantityTable* table_;
    std::size_t checkedFrom_ = 0;
    std::size_t checkedTarget_ = 0;
    std::vector<bool> targetEnabled_;
    std::string fromLabel_;
    std::string targetLabel_;
    std::string resultText_;
    double currentFactor_ = 0.0;
    const PairFactor* currentPair_ = nullptr;
};

} // namespace zumetra
