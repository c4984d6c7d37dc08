// SPDX-License-Identifier: MIT
#include "cli/Completion.h"

#include "cli/CliConversion.h"
#include "core/ConverterState.h"
#include "core/UnitLookup.h"
#include "quantities/Quantities.h"

#include <algorithm>

namespace zumetra {
namespace {

// Turns a half-typed command line into candidates for its last word. completions() unquotes the
// words, matches options where a dash starts the first one, and otherwise lets the mode and the
// number of finished operands choose between quantities, units and targets. The offer functions
// walk the tables in order and pass each entry's spellings to one Offer, which filters them by the
// typed prefix and drops repeats. The order of those calls is therefore the order of the result.
constexpr std::string_view options[] = {"--log",    "--all",  "--batch",   "--list",
                                        "--factor", "--help", "--version", "--"};

// The candidates so far and the folded prefix they must fit.
class Offer {
public:
    explicit Offer(std::string_view typed) : prefix_(foldedName(typed)) {}

    // The first spelling that the prefix fits, once.
    void add(std::initializer_list<std::string_view> first, const Spellings& names = {},
             const Spellings& symbols = {}) {
        // The groups are tried in turn and the first fit ends the call, so one entry gives at most
        // one candidate even if several of its spellings fit.
        for (const std::string_view spelling : first) {
            if (take(spelling))
                return;
        }
        for (const std::string_view spelling : names) {
            if (take(spelling))
                return;
        }
        for (const std::string_view spelling : symbols) {
            if (take(spelling))
                return;
        }
    }

    // Moves the list out, so it can be called only on an Offer that is no longer needed.
    std::vector<std::string> candidates() && { return std::move(candidates_); }

private:
    bool take(std::string_view spelling) {
        // An empty spelling would otherwise pass for an empty prefix and come out as a blank
        // candidate.
        if (spelling.empty() || !foldedName(spelling).starts_with(prefix_))
            return false;
        if (std::find(candidates_.begin(), candidates_.end(), spelling) == candidates_.end())
            candidates_.emplace_back(spelling);
        // A spelling already in the list counts as taken too; otherwise add() would go on and
        // offer the same entry under a second spelling.
        return true;
    }

    std::string prefix_;
    std::vector<std::string> candidates_;
};

void offerQuantities(Offer& offer) {
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        const std::string name = quantityName(*table);
        offer.add({table->suffix, name, table->windowName, table->englishName});
    }
}

void offerUnit(Offer& offer, const UnitEntry& unit) {
    offer.add({unit.key, unit.caption, unit.labelText}, unit.names, unit.symbols);
}

// The quantity a word names, or none where it names none or several.
const QuantityTable* namedQuantity(std::string_view word) {
    const std::vector<const QuantityTable*> found = lookUpQuantity(quantitiesInButtonOrder(), word);
    return found.size() == 1 ? found.front() : nullptr;
}

void offerTargets(Offer& offer, const QuantityTable& table, std::string_view from) {
    const UnitMatch match = lookUpUnit(table.fromUnits, from);
    if (match.kind != UnitMatch::Kind::Found)
        return;
    // The index passed in counts within fromUnits, the ones that come back within toUnits.
    for (const std::size_t target : ConverterState(table).permittedTargets(match.units.front()))
        offerUnit(offer, table.toUnits[target]);
}

// After one operand: the units of the quantity it names, or the targets of the unit it names in
// whichever quantity has that unit.
void offerAfterFirst(Offer& offer, std::string_view first, bool targetsOfAUnitMayFollow) {
    // Does not return after the units: a word that names both a quantity and a unit gets the units
    // first, then the targets.
    if (const QuantityTable* table = namedQuantity(first)) {
        for (const UnitEntry& unit : table->fromUnits)
            offerUnit(offer, unit);
    }
    if (!targetsOfAUnitMayFollow)
        return;
    // Quantities without such a unit add nothing; where several have it, their targets are joined.
    for (const QuantityTable* table : quantitiesInButtonOrder())
        offerTargets(offer, *table, first);
}

} // namespace

std::string unquotedWord(std::string_view word) {
    std::string text;
    char quote = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                text += c;
        } else if (quote == '"') {
            // Within double quotes a backslash goes only before the listed characters and
            // otherwise stays, so "a\b" keeps it.
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < word.size() &&
                     std::string_view("$`\"\\\n").find(word[i + 1]) != std::string_view::npos)
                text += word[++i];
            else
                text += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // A lone backslash at the end of the word is dropped.
            if (i + 1 < word.size())
                text += word[++i];
        } else {
            text += c;
        }
    }
    return text;
}

std::vector<std::string> completions(std::span<const std::string_view> words) {
    if (words.empty())
        return {};
    std::vector<std::string> operands;
    for (const std::string_view word : words.first(words.size() - 1))
        operands.push_back(unquotedWord(word));
    const std::string typed = unquotedWord(words.back());
    std::vector<std::string> found;
    // Options are compared exactly, without folding: "--l" gives "--log" and "--list".
    if (operands.empty() && typed.starts_with('-')) {
        for (const std::string_view option : options) {
            if (option.starts_with(typed))
                found.emplace_back(option);
        }
        return found;
    }

    std::string mode;
    if (!operands.empty() && operands.front().starts_with('-')) {
        mode = operands.front();
        // With the mode removed, the operand count means the same with and without an option.
        operands.erase(operands.begin());
    }
    // After other options, such as "--batch", there is nothing to offer.
    if (mode != "" && mode != "--log" && mode != "--" && mode != "--all" && mode != "--list" &&
        mode != "--factor")
        return {};
    Offer offer(typed);
    // "--list QUANTITY" and "--all QUANTITY" take one unit and no target.
    const bool targets = mode != "--list" && mode != "--all";
    // "--factor" names its quantity first, always.
    const bool quantityMayBeLeftOut = mode != "--factor";
    // For "--factor Q U" and a third word being typed, two operands remain and the targets of U in
    // Q are offered. With three or more operands nothing is.
    if (operands.empty())
        offerQuantities(offer);
    else if (operands.size() == 1)
        offerAfterFirst(offer, operands[0], targets && quantityMayBeLeftOut);
    else if (operands.size() == 2 && targets)
        if (const QuantityTable* table = namedQuantity(operands[0]))
            offerTargets(offer, *table, operands[1]);
    return std::move(offer).candidates();
}

} // namespace zumetra
