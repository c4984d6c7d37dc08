// SPDX-License-Identifier: MIT
#include "core/UnitLookup.h"

#include <algorithm>
#include <utility>

namespace zumetra {
namespace {

// The letters of the foldings below as some keyboards and file names deliver them: the base
// letter followed by its combining mark (Unicode's decomposed form). The names in the tables use
// no other letters, so this small table does for them what full Unicode normalisation would,
// without a library the command line would have to load.
constexpr std::pair<std::string_view, std::string_view> decomposedLetters[] = {
    {"a\u0301", "á"}, {"A\u0301", "Á"}, {"a\u0308", "ä"}, {"A\u0308", "Ä"}, {"c\u030C", "č"},
    {"C\u030C", "Č"}, {"d\u030C", "ď"}, {"D\u030C", "Ď"}, {"e\u0301", "é"}, {"E\u0301", "É"},
    {"e\u030C", "ě"}, {"E\u030C", "Ě"}, {"i\u0301", "í"}, {"I\u0301", "Í"}, {"l\u0301", "ĺ"},
    {"L\u0301", "Ĺ"}, {"l\u030C", "ľ"}, {"L\u030C", "Ľ"}, {"n\u030C", "ň"}, {"N\u030C", "Ň"},
    {"o\u0301", "ó"}, {"O\u0301", "Ó"}, {"o\u0302", "ô"}, {"O\u0302", "Ô"}, {"o\u0308", "ö"},
    {"O\u0308", "Ö"}, {"r\u0301", "ŕ"}, {"R\u0301", "Ŕ"}, {"r\u030C", "ř"}, {"R\u030C", "Ř"},
    {"s\u030C", "š"}, {"S\u030C", "Š"}, {"t\u030C", "ť"}, {"T\u030C", "Ť"}, {"u\u0301", "ú"},
    {"U\u0301", "Ú"}, {"u\u030A", "ů"}, {"U\u030A", "Ů"}, {"u\u0308", "ü"}, {"U\u0308", "Ü"},
    {"y\u0301", "ý"}, {"Y\u0301", "Ý"}, {"z\u030C", "ž"}, {"Z\u030C", "Ž"},
};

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

// Compared byte by byte, so only ASCII characters can stand here; the two-byte "°" is dropped
// through `foldings` instead. The slash is kept, so "kcal/s" and "kcal" stay different names.
constexpr std::string_view droppedCharacters = " .()";

// Pieces of `text` between separators, empty pieces left out.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    // The pieces are views into `text` and live no longer than its characters. `separator` must
    // not be empty: it would be found at 0 and remove nothing, and the loop would not end.
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        // `at` is 0 at a leading or doubled separator, which leaves nothing to keep. With no
        // separator left it is npos, and substr takes the whole rest as the last piece.
        if (at != 0)
            pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + separator.size());
    }
    return pieces;
}

// Repeats, such as a caption equal to the label, do no harm here: both callers ask only whether
// one of the names fits.
std::vector<std::string_view> fullNames(const UnitEntry& unit) {
    std::vector<std::string_view> names{unit.key, unit.caption, unit.labelText};
    names.insert(names.end(), unit.names.begin(), unit.names.end());
    names.insert(names.end(), unit.symbols.begin(), unit.symbols.end());
    return names;
}

// The words of the unit's names as people say them; symbols are left out, as "in" of "sq in"
// says nothing alone.
std::vector<std::string> words(const UnitEntry& unit) {
    std::vector<std::string_view> names{unit.caption, unit.labelText};
    names.insert(names.end(), unit.names.begin(), unit.names.end());
    std::vector<std::string> folded;
    // Split before folding, as folding drops the blanks that part the words. "kcal/s" gives "kcal"
    // and "s", "námorná míla" gives "namorna" and "mila".
    for (const std::string_view name : names) {
        for (const std::string_view piece : split(name, " ")) {
            for (const std::string_view word : split(piece, "/"))
                folded.push_back(foldedName(word));
        }
    }
    return folded;
}

UnitMatch matchOf(std::vector<std::size_t> units) {
    // Read from `units` before the return moves it away.
    const UnitMatch::Kind kind = units.empty()       ? UnitMatch::Kind::Unknown
                                 : units.size() == 1 ? UnitMatch::Kind::Found
                                                     : UnitMatch::Kind::Ambiguous;
    return {kind, std::move(units)};
}

// A name that folding leaves empty ("°") fits the units written exactly so.
UnitMatch signMatch(std::span<const UnitEntry> units, const std::string& name) {
    std::vector<std::size_t> found;
    // An empty name stops the loop before the first unit and so ends as Unknown; it must not fit a
    // name that is itself empty.
    for (std::size_t i = 0; i < units.size() && !name.empty(); ++i) {
        const std::vector<std::string_view> names = fullNames(units[i]);
        if (std::find(names.begin(), names.end(), name) != names.end())
            found.push_back(i);
    }
    return matchOf(std::move(found));
}

} // namespace

std::string composedLetters(std::string_view text) {
    std::string composed;
    composed.reserve(text.size());
    while (!text.empty()) {
        // No entry begins with another entry, so the first match is the only one and the order of
        // the table does not matter.
        const auto letter =
            std::find_if(std::begin(decomposedLetters), std::end(decomposedLetters),
                         [&](const auto& entry) { return text.starts_with(entry.first); });
        if (letter != std::end(decomposedLetters)) {
            composed += letter->second;
            text.remove_prefix(letter->first.size());
        } else {
            // One byte at a time is enough: each entry starts with an ASCII letter, so none can
            // match in the middle of a multi-byte UTF-8 character.
            composed += text.front();
            text.remove_prefix(1);
        }
    }
    return composed;
}

std::string foldedName(std::string_view text) {
    const std::string composed = composedLetters(text);
    // A view into `composed`, which has to outlive the loop.
    std::string_view name = composed;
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
        // The bytes of a letter that `foldings` lacks pass through unchanged, so such a letter
        // fits only itself, case included. "°Ré" ends as "re": the sign adds nothing, "R" is
        // lowered here and "é" becomes "e".
        if (byte >= 'A' && byte <= 'Z')
            folded += static_cast<char>(byte - 'A' + 'a');
        else if (droppedCharacters.find(byte) == std::string_view::npos)
            folded += byte;
        name.remove_prefix(1);
    }
    return folded;
}

UnitMatch lookUpUnit(std::span<const UnitEntry> units, std::string_view name) {
    // Keys are compared byte for byte before any folding, so a key still finds its unit where it
    // folds like a name of another one.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].key == name)
            return {UnitMatch::Kind::Found, {i}};
    }
    const std::string folded = foldedName(name);
    if (folded.empty())
        return signMatch(units, composedLetters(name));
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::vector<std::string_view> names = fullNames(units[i]);
        // A unit is listed once however many of its names fit: in the energy table "kwh" fits both
        // the key "KWh" and the caption "kW.h" and gives the single index 4.
        if (std::any_of(names.begin(), names.end(),
                        [&](std::string_view unitName) { return foldedName(unitName) == folded; }))
            found.push_back(i);
    }
    // Words are tried only when no full name fits: "míla" is Mila alone, although "námorná míla"
    // has it as a word.
    if (!found.empty())
        return matchOf(std::move(found));
    UnitMatch match;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::vector<std::string> unitWords = words(units[i]);
        if (std::find(unitWords.begin(), unitWords.end(), folded) != unitWords.end())
            match.units.push_back(i);
    }
    // A single hit stays Unknown but keeps its index for the caller to offer. In the power table
    // "horse" gives Unknown with unit 5, and "sekundu" gives Ambiguous with units 0, 3 and 4.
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
    // An empty folding would otherwise equal that of a name a table leaves empty, such as the
    // English name of the fuels table.
    if (folded.empty())
        return found;
    for (const QuantityTable* table : quantities) {
        for (const std::string_view tableName :
             {table->suffix, table->caption, table->windowName, table->englishName}) {
            if (foldedName(tableName) == folded) {
                found.push_back(table);
                // Caption and window name often fold alike (" Energia" and "Energia"); without the
                // break the table would be listed twice.
                break;
            }
        }
    }
    return found;
}

} // namespace zumetra
