// SPDX-License-Identifier: MIT
#include "core/UnitLookup.h"

#include <algorithm>
#include <utility>

namespace zumetra {
namespace {

// Slovak letters, the Czech and German ones a Slovak keyboard also types, and the signs units
// are written with, each as it folds.
constexpr std::pair<std::string_view, std::string_view> foldings[] = {
    {"á", "a"}, {"Á", "a"}, {"ä", "a"}, {"Ä", "a"}, {"č", "c"}, {"Č", "c"}, {"ď", "d"}, {"Ď", "d"},
    {"é", "e"}, {"É", "e"}, {"ě", "e"}, {"Ě", "e"}, {"í", "i"}, {"Í", "i"}, {"ĺ", "l"}, {"Ĺ", "l"},
    {"ľ", "l"}, {"Ľ", "l"}, {"ň", "n"}, {"Ň", "n"}, {"ó", "o"}, {"Ó", "o"}, {"ô", "o"}, {"Ô", "o"},
    {"ö", "o"}, {"Ö", "o"}, {"ŕ", "r"}, {"Ŕ", "r"}, {"ř", "r"}, {"Ř", "r"}, {"š", "s"}, {"Š", "s"},
    {"ť", "t"}, {"Ť", "t"}, {"ú", "u"}, {"Ú", "u"}, {"ů", "u"}, {"Ů", "u"}, {"ü", "u"}, {"Ü", "u"},
    {"ý", "y"}, {"Ý", "y"}, {"ž", "z"}, {"Ž", "z"}, {"²", "2"}, {"³", "3"}, {"°", ""},
};

constexpr std::string_view droppedCharacters = " .()";

// Pieces of `text` between separators, empty pieces left out.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        if (at != 0)
            pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + separator.size());
    }
    return pieces;
}

// What a hint (" name [symbols] - english name - what it is", the brackets and the English name
// optional) calls the unit: the part before its brackets or its dash, which may list several
// names ("funt, libra"), and the English name where the hint has one between two dashes.
std::vector<std::string_view> hintNames(std::string_view hint) {
    if (hint.starts_with(' '))
        hint.remove_prefix(1);
    std::vector<std::string_view> names =
        split(hint.substr(0, std::min(hint.find(" ["), hint.find(" - "))), ", ");
    const std::vector<std::string_view> parts = split(hint, " - ");
    if (parts.size() == 3)
        names.push_back(parts[1]);
    return names;
}

std::vector<std::string_view> fullNames(const UnitEntry& unit) {
    std::vector<std::string_view> names{unit.key, unit.caption, unit.labelText};
    for (const std::string_view name : hintNames(unit.hint))
        names.push_back(name);
    for (const std::string_view symbol : unitSymbols(unit))
        names.push_back(symbol);
    return names;
}

// The words of the unit's names as people say them; symbols are left out, as "in" of "sq in"
// says nothing alone.
std::vector<std::string> words(const UnitEntry& unit) {
    std::vector<std::string_view> names{unit.caption, unit.labelText};
    for (const std::string_view name : hintNames(unit.hint))
        names.push_back(name);
    std::vector<std::string> folded;
    for (const std::string_view name : names) {
        for (const std::string_view piece : split(name, " ")) {
            for (const std::string_view word : split(piece, "/"))
                folded.push_back(foldedName(word));
        }
    }
    return folded;
}

} // namespace

std::string foldedName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    while (!name.empty()) {
        const auto folding =
            std::find_if(std::begin(foldings), std::end(foldings),
                         [&](const auto& entry) { return name.starts_with(entry.first); });
        if (folding != std::end(foldings)) {
            folded += folding->second;
            name.remove_prefix(folding->first.size());
            continue;
        }
        // ASCII by hand: the C library's tolower follows the locale.
        const char byte = name.front();
        if (byte >= 'A' && byte <= 'Z')
            folded += static_cast<char>(byte - 'A' + 'a');
        else if (droppedCharacters.find(byte) == std::string_view::npos)
            folded += byte;
        name.remove_prefix(1);
    }
    return folded;
}

std::vector<std::string_view> unitSymbols(const UnitEntry& unit) {
    std::vector<std::string_view> symbols;
    const std::size_t open = unit.hint.find('[');
    const std::size_t close = unit.hint.find(']', open);
    if (open != std::string_view::npos && close != std::string_view::npos)
        symbols = split(unit.hint.substr(open + 1, close - open - 1), ", ");
    if (!unit.symbol.empty())
        symbols.push_back(unit.symbol);
    return symbols;
}

UnitMatch lookUpUnit(std::span<const UnitEntry> units, std::string_view name) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].key == name)
            return {UnitMatch::Kind::Found, {i}};
    }
    const std::string folded = foldedName(name);
    if (folded.empty())
        return {};
    UnitMatch match;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::vector<std::string_view> names = fullNames(units[i]);
        if (std::any_of(names.begin(), names.end(),
                        [&](std::string_view unitName) { return foldedName(unitName) == folded; }))
            match.units.push_back(i);
    }
    if (!match.units.empty()) {
        match.kind = match.units.size() == 1 ? UnitMatch::Kind::Found : UnitMatch::Kind::Ambiguous;
        return match;
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::vector<std::string> unitWords = words(units[i]);
        if (std::find(unitWords.begin(), unitWords.end(), folded) != unitWords.end())
            match.units.push_back(i);
    }
    match.kind = match.units.size() > 1 ? UnitMatch::Kind::Ambiguous : UnitMatch::Kind::Unknown;
    return match;
}

std::vector<const QuantityTable*> lookUpQuantity(std::span<const QuantityTable* const> quantities,
                                                 std::string_view name) {
    for (const QuantityTable* table : quantities) {
        if (table->suffix == name)
            return {table};
    }
    const std::string folded = foldedName(name);
    std::vector<const QuantityTable*> found;
    if (folded.empty())
        return found;
    for (const QuantityTable* table : quantities) {
        for (const std::string_view tableName :
             {table->suffix, table->caption, table->windowName, table->englishName}) {
            if (foldedName(tableName) == folded) {
                found.push_back(table);
                break;
            }
        }
    }
    return found;
}

} // namespace zumetra
