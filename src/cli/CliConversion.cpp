// SPDX-License-Identifier: MIT
#include "cli/CliConversion.h"

#include "cli/QuotedWord.h"
#include "core/ConverterState.h"
#include "core/FactorText.h"
#include "core/NumberText.h"
#include "core/UnitLookup.h"
#include "quantities/Quantities.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace zumetra {
namespace {

// Turns the words of a command line or batch line into conversions, listings, stored factors and
// the usage text. Names are settled first, the quantity and then its units, against the quantity
// tables; a permitted pair is then taken through a ConverterState in the order of the window's
// clicks. Each request builds its own ConverterState, so nothing carries over from one batch line
// to the next. Failures come back as a CliProblem whose kind tells a bad number, an overflow and a
// bad name or pair apart; printing is left to the caller.
constexpr std::string_view usageHead = R"(Použitie / usage:
  zumetra-cli QUANTITY FROM TO VALUE        print the result text
  zumetra-cli --log QUANTITY FROM TO VALUE  print the results-log line instead
  zumetra-cli --all [QUANTITY] FROM VALUE   every target's results-log line
  zumetra-cli --batch                       convert lines from standard input
  zumetra-cli --list [QUANTITY [FROM]]      list quantities, units or targets
  zumetra-cli --factor QUANTITY FROM TO     print the pair's stored factor or formula
  zumetra-cli --help                        this text
  zumetra-cli --version                     the program's version

)";

// Follows the list of quantities that usageText() builds, so the "It" of the first line is
// QUANTITY.
constexpr std::string_view usageTail =
    R"(It may also be named (dlzka, Dĺžka, length), or left out where one quantity
alone has both units (zumetra-cli mm in 1).

FROM and TO name units as "--list QUANTITY" shows them: by key (MM, Palec
...), caption or label (milimeter), a name or symbol of the hint (mm, in,
kp/cm2, kWh, °C, inch), in any case, with or without diacritics (mila,
namorna mila). A name that fits more than one unit is refused, naming them.
For RO, FROM is the medium (PL, BA, NM, Lieh) and TO the direction (KgL,
LKg, TMK, MKT). VALUE is read exactly as typed: blanks first, an optional
sign, digits with a decimal point, an optional exponent.

The result is what the converter window shows after a click on FROM, a click
on TO (unless it is already the checked default) and "Vypočítať".

--all prints one line for every target FROM converts to, the default target
first, each the line --log prints for that pair; a target whose result
overflows is named on standard error instead, and the exit code is 1.

--batch reads lines QUANTITY<TAB>FROM<TAB>TO<TAB>VALUE (VALUE is the rest of
the line, blanks kept; a CR before the line end is dropped) and answers each
with one line: RESULT<TAB>LOGLINE, or !syntax, !overflow or !pair. A pair
is checked before the value: an unknown quantity or unit, or a pair that is
not offered, is !pair whatever the value. A line longer than 65536 bytes
without its line end is answered !syntax and not kept.

--factor prints what the pair multiplies by, as its table holds it: the
shortest decimal that reads back as the stored double (E 2.77778E-7 for
Joule KWh), for temperatures the formula in x (T Fahrenheit Celzius gives
(x - 32) * 0.555555), for RO the medium's factor of the direction.

--list prints SUFFIX<TAB>NAME per quantity; --list QUANTITY prints
KEY<TAB>LABEL<TAB>TARGETS<TAB>SYMBOLS per unit, the default target marked
with "*"; --list QUANTITY FROM prints KEY<TAB>LABEL<TAB>SYMBOLS per target.

Exit codes: 0 done; 1 not a number or "Floating point overflow." on
standard error; 2 unknown quantity or unit, a name that fits more than one,
a pair that is not offered, or a usage error; 3 standard input could not be
read or standard output could not be written (said on standard error). Text
is UTF-8.
)";

// The paragraphs' width in characters, not bytes.
constexpr std::size_t usageWidth = 76;

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx: "dĺžka"
// has 7 bytes but counts as 5.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// `from` is an index into the table's from-units, while the targets it yields are indices into
// toUnits; the two sides must not be mixed.
std::string joinKeys(const ConverterState& window, std::size_t from) {
    std::string keys;
    for (const std::size_t target : window.permittedTargets(from)) {
        if (!keys.empty())
            keys += ", ";
        keys += window.table().toUnits[target].key;
    }
    return keys;
}

std::string joinUnitKeys(std::span<const UnitEntry> units) {
    std::string keys;
    for (const UnitEntry& unit : units) {
        if (!keys.empty())
            keys += ", ";
        keys += unit.key;
    }
    return keys;
}

// A unit without symbols gives an empty text, so its column in a listing is empty but the tab
// before it stays.
std::string joinedSymbols(const UnitEntry& unit) {
    std::string text;
    for (const std::string_view symbol : unit.symbols) {
        if (!text.empty())
            text += ", ";
        text += symbol;
    }
    return text;
}

std::string quantityList() {
    std::string list;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        if (!list.empty())
            list += ", ";
        list += table->suffix;
    }
    return list;
}

// Kind::Pair stands for every problem with names: an unknown or ambiguous quantity or unit, and a
// pair that is not offered. Its text is the whole message, whereas the Syntax and Overflow
// problems made here carry an empty one.
Failure<CliProblem> pairProblem(std::string text) {
    return Failure{CliProblem{CliProblem::Kind::Pair, std::move(text)}};
}

Failure<CliProblem> unknownQuantity(std::string_view quantity) {
    return pairProblem("unknown quantity " + quotedWord(quantity) +
                       "; quantities: " + quantityList());
}

// "AngGalon (anglický galón), AmGalon (americký galón)"
std::string describedUnits(std::span<const UnitEntry> units,
                           const std::vector<std::size_t>& indices) {
    std::string text;
    for (const std::size_t index : indices) {
        if (!text.empty())
            text += ", ";
        text += std::string(units[index].key) + " (" + std::string(units[index].labelText) + ")";
    }
    return text;
}

// `units` must be the side of the table that `match` was looked up in, because match.units holds
// positions in that span.
Failure<CliProblem> fitsSeveral(std::string_view name, const QuantityTable& table,
                                std::span<const UnitEntry> units, const UnitMatch& match) {
    return pairProblem(quotedWord(name) + " fits more than one unit of " +
                       std::string(table.suffix) + ": " + describedUnits(units, match.units));
}

// Words a lookup that did not end in Found, in one of three ways: the candidates of an ambiguous
// name, the units the lookup offers for an unknown one, or, where it offers none, the keys of all
// from-units. A Found match must not come here, as its unit would be shown as a mere suggestion.
Failure<CliProblem> unknownFromUnit(std::string_view name, const QuantityTable& table,
                                    const UnitMatch& match) {
    if (match.kind == UnitMatch::Kind::Ambiguous)
        return fitsSeveral(name, table, table.fromUnits, match);
    const std::string unknown =
        "unknown unit " + quotedWord(name) + " in " + std::string(table.suffix);
    if (!match.units.empty())
        return pairProblem(unknown + "; did you mean " +
                           describedUnits(table.fromUnits, match.units) + "?");
    return pairProblem(unknown + "; units: " + joinUnitKeys(table.fromUnits));
}

std::string suffixesOf(const std::vector<const QuantityTable*>& tables) {
    std::string suffixes;
    for (const QuantityTable* table : tables)
        suffixes += (suffixes.empty() ? "" : ", ") + std::string(table->suffix);
    return suffixes;
}

// Lets through only a name that fits exactly one quantity. None and several are both Kind::Pair,
// with different texts, and the callers pass either on unchanged.
Result<const QuantityTable*, CliProblem> quantityNamed(std::string_view name) {
    const std::vector<const QuantityTable*> found = lookUpQuantity(quantitiesInButtonOrder(), name);
    if (found.empty())
        return unknownQuantity(name);
    if (found.size() > 1)
        return pairProblem(quotedWord(name) + " fits more than one quantity: " + suffixesOf(found));
    return found.front();
}

// The from-unit's and the target's indices of a permitted pair.
Result<std::pair<std::size_t, std::size_t>, CliProblem>
permittedPair(const QuantityTable& table, std::string_view from, std::string_view to) {
    // FROM is settled before TO, so where both names are wrong the message is about FROM.
    const UnitMatch fromMatch = lookUpUnit(table.fromUnits, from);
    if (fromMatch.kind != UnitMatch::Kind::Found)
        return unknownFromUnit(from, table, fromMatch);
    const std::size_t fromIndex = fromMatch.units.front();
    const UnitMatch toMatch = lookUpUnit(table.toUnits, to);
    if (toMatch.kind == UnitMatch::Kind::Ambiguous)
        return fitsSeveral(to, table, table.toUnits, toMatch);
    // permittedTargets() is given the from-unit's index, so nothing needs to be selected in this
    // state first.
    const ConverterState window(table);
    // An unknown TO becomes npos, which counts on never being a permitted index. It then meets the
    // same refusal as a known unit that is not offered, and the message lists what FROM does
    // convert to. An ambiguous TO has been answered above, with its candidates.
    const std::size_t targetIndex =
        toMatch.kind == UnitMatch::Kind::Found ? toMatch.units.front() : ConverterState::npos;
    const auto permitted = window.permittedTargets(fromIndex);
    if (std::find(permitted.begin(), permitted.end(), targetIndex) == permitted.end())
        return pairProblem(std::string(table.suffix) + ": " +
                           std::string(table.fromUnits[fromIndex].key) + " does not convert to " +
                           quotedWord(to) + "; it converts to: " + joinKeys(window, fromIndex));
    return std::pair{fromIndex, targetIndex};
}

// The pair is checked before the value is looked at, so a wrong unit is Kind::Pair even beside a
// malformed number; --batch promises this order. The calls on the state then follow the window:
// prepare the targets, choose FROM, choose TO, compute.
Result<CliConversion, CliProblem> convertIn(const QuantityTable& table, std::string_view from,
                                            std::string_view to, std::string_view value) {
    const auto pair = permittedPair(table, from, to);
    if (!pair.ok())
        return Failure{pair.error()};
    const auto [fromIndex, targetIndex] = pair.value();
    ConverterState window(table);
    window.initTargets();
    window.selectFrom(fromIndex);
    // Selecting FROM can already leave a default target checked; if that is the wanted one, it is
    // not clicked again, as the usage text says.
    if (window.checkedTarget() != targetIndex)
        window.selectTarget(targetIndex);
    // The result text is read only after compute() has succeeded. A ComputeError other than Syntax
    // is reported as an overflow.
    Result<std::string, ComputeError> logLine = window.compute(value);
    if (!logLine.ok()) {
        return Failure{CliProblem{logLine.error() == ComputeError::Syntax
                                      ? CliProblem::Kind::Syntax
                                      : CliProblem::Kind::Overflow,
                                  {}}};
    }
    return CliConversion{window.resultText(), std::move(logLine).value()};
}

// A name that fits several units of the span counts as not found, so an ambiguous name does not
// make a quantity a candidate.
bool found(std::span<const UnitEntry> units, std::string_view name) {
    return lookUpUnit(units, name).kind == UnitMatch::Kind::Found;
}

// Looks for each unit on its own side and does not ask whether the pair is permitted. convertIn()
// decides that later, so a pair that is not offered still gets the message listing the targets it
// could have had.
std::vector<const QuantityTable*> quantitiesWithUnits(std::string_view from, std::string_view to) {
    std::vector<const QuantityTable*> holders;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        if (found(table->fromUnits, from) && found(table->toUnits, to))
            holders.push_back(table);
    }
    return holders;
}

std::vector<const QuantityTable*> quantitiesWithFromUnit(std::string_view from) {
    std::vector<const QuantityTable*> holders;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        if (found(table->fromUnits, from))
            holders.push_back(table);
    }
    return holders;
}

// Each target through convert() by the keys, so that every line is the one "--log" prints for
// that pair, the default target's own label included.
Result<std::vector<TargetLine>, CliProblem>
convertToAllIn(const QuantityTable& table, std::string_view from, std::string_view value) {
    const UnitMatch fromMatch = lookUpUnit(table.fromUnits, from);
    if (fromMatch.kind != UnitMatch::Kind::Found)
        return unknownFromUnit(from, table, fromMatch);
    const std::size_t fromIndex = fromMatch.units.front();
    // A value beyond a double is one overflow, not one for each target.
    if (const auto number = parseNumber(value);
        !number.ok() && number.error() == ParseError::Overflow)
        return Failure{CliProblem{CliProblem::Kind::Overflow, {}}};
    // This state only tells which target is checked by default; the conversions below each run in
    // a fresh one inside convertIn().
    ConverterState window(table);
    window.initTargets();
    window.selectFrom(fromIndex);
    std::vector<std::size_t> targets = window.permittedTargets(fromIndex);
    // Brings the default target to the front and keeps the order of the rest: A, B, C with B
    // checked becomes B, A, C. If none of them is checked, the order stays as it was.
    std::stable_partition(targets.begin(), targets.end(),
                          [&](std::size_t target) { return target == window.checkedTarget(); });
    std::vector<TargetLine> lines;
    for (const std::size_t target : targets) {
        // The keys are handed to convertIn() as names and looked up again, so a key must find
        // exactly its own unit on its side of the table.
        const std::string_view key = table.toUnits[target].key;
        auto conversion = convertIn(table, table.fromUnits[fromIndex].key, key, value);
        // An overflow belongs to one target: it is kept as an entry without a line, and the
        // remaining targets are still converted. Any other problem, such as a value that is not a
        // number, would repeat for each target, so it ends the call and drops the lines gathered
        // so far.
        if (conversion.ok())
            lines.push_back({key, std::move(conversion).value().logLine});
        else if (conversion.error().kind == CliProblem::Kind::Overflow)
            lines.push_back({key, std::nullopt});
        else
            return Failure{conversion.error()};
    }
    return lines;
}

// The capitals a Slovak caption can start with, beside ASCII, and their small letters.
constexpr std::pair<std::string_view, std::string_view> slovakCapitals[] = {
    {"Á", "á"}, {"Ä", "ä"}, {"Č", "č"}, {"Ď", "ď"}, {"É", "é"}, {"Í", "í"},
    {"Ĺ", "ĺ"}, {"Ľ", "ľ"}, {"Ň", "ň"}, {"Ó", "ó"}, {"Ô", "ô"}, {"Ŕ", "ŕ"},
    {"Š", "š"}, {"Ť", "ť"}, {"Ú", "ú"}, {"Ý", "ý"}, {"Ž", "ž"},
};

} // namespace

Result<CliConversion, CliProblem> convert(std::string_view quantity, std::string_view from,
                                          std::string_view to, std::string_view value) {
    const auto table = quantityNamed(quantity);
    if (!table.ok())
        return Failure{table.error()};
    return convertIn(*table.value(), from, to, value);
}

// Without a quantity, the units have to choose it: exactly one quantity holding both is used. None
// and several are refused with different advice, since only in the second case does naming the
// quantity help.
Result<CliConversion, CliProblem> convert(std::string_view from, std::string_view to,
                                          std::string_view value) {
    const std::vector<const QuantityTable*> holders = quantitiesWithUnits(from, to);
    if (holders.size() == 1)
        return convertIn(*holders.front(), from, to, value);
    const std::string names = quotedWord(from) + " and " + quotedWord(to);
    if (holders.empty())
        return pairProblem("no quantity has units " + names + "; quantities: " + quantityList());
    return pairProblem(names + " are units of more than one quantity: " + suffixesOf(holders) +
                       "; name the quantity first");
}

Result<std::vector<TargetLine>, CliProblem>
convertToAll(std::string_view quantity, std::string_view from, std::string_view value) {
    const auto table = quantityNamed(quantity);
    if (!table.ok())
        return Failure{table.error()};
    return convertToAllIn(*table.value(), from, value);
}

// Here FROM alone has to choose the quantity, as there is no target to narrow it down; a name held
// by several quantities needs the quantity in front.
Result<std::vector<TargetLine>, CliProblem> convertToAll(std::string_view from,
                                                         std::string_view value) {
    const std::vector<const QuantityTable*> holders = quantitiesWithFromUnit(from);
    if (holders.size() == 1)
        return convertToAllIn(*holders.front(), from, value);
    if (holders.empty())
        return pairProblem("no quantity has unit " + quotedWord(from) +
                           "; quantities: " + quantityList());
    return pairProblem(quotedWord(from) + " is a unit of more than one quantity: " +
                       suffixesOf(holders) + "; name the quantity first");
}

// True where the first word names a quantity and is not a from-unit in any, so the words read as
// QUANTITY FROM with the value left out. Being a from-unit takes precedence. A word that fits
// several quantities also counts, because only an empty lookup is ruled out.
bool lacksValueOfAll(std::string_view first) {
    return quantitiesWithFromUnit(first).empty() &&
           !lookUpQuantity(quantitiesInButtonOrder(), first).empty();
}

// The same question for three words: QUANTITY FROM TO without its value, or FROM TO VALUE. For "mm
// in 1" the first two words are units of one quantity, so the answer is false and 1 is the value.
bool lacksValue(std::string_view first, std::string_view second) {
    return quantitiesWithUnits(first, second).empty() &&
           !lookUpQuantity(quantitiesInButtonOrder(), first).empty();
}

Result<std::string, CliProblem> pairFactorText(std::string_view quantity, std::string_view from,
                                               std::string_view to) {
    const auto table = quantityNamed(quantity);
    if (!table.ok())
        return Failure{table.error()};
    const auto pair = permittedPair(*table.value(), from, to);
    if (!pair.ok())
        return Failure{pair.error()};
    const auto [fromIndex, targetIndex] = pair.value();
    // permittedPair() has already accepted these indices, which is why the result of findPair() is
    // dereferenced at once. The pair is sought by the table's own keys, not by the words typed,
    // which may be captions or symbols.
    return factorText(*findPair(*table.value(), table.value()->fromUnits[fromIndex].key,
                                table.value()->toUnits[targetIndex].key));
}

// Cuts off three fields at the first three tabs; what remains of `line` is the value, with its
// blanks and any further tabs. From dlzka, mm, in and " 1" joined by tabs, convert() gets the
// value " 1" with its blank. A line with fewer than three tabs is answered !pair without trying a
// conversion.
std::string answerBatchLine(std::string_view line) {
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return "!pair";
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    const auto conversion = convert(fields[0], fields[1], fields[2], line);
    if (conversion.ok())
        return conversion.value().result + '\t' + conversion.value().logLine;
    switch (conversion.error().kind) {
    case CliProblem::Kind::Syntax:
        return "!syntax";
    case CliProblem::Kind::Overflow:
        return "!overflow";
    case CliProblem::Kind::Pair:
        break;
    }
    return "!pair";
}

// The caption's first byte is dropped, so a caption must not be empty: substr(1) would throw
// std::out_of_range.
std::string quantityName(const QuantityTable& table) {
    std::string name(table.caption.substr(1));
    // These capitals take two bytes in UTF-8, which std::tolower cannot change one byte at a time,
    // so the whole letter is replaced: "Čas" becomes "čas". Returning here keeps the single-byte
    // step below for the other names, as in "Dĺžka" to "dĺžka".
    for (const auto& [capital, small] : slovakCapitals) {
        if (name.starts_with(capital))
            return name.replace(0, capital.size(), small);
    }
    // std::tolower is undefined for negative values other than EOF, which a plain char holding a
    // byte above 127 may be; hence the cast to unsigned char.
    if (!name.empty())
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Builds the paragraph between head and tail from the tables, so a new quantity shows up in the
// help by itself. Lines break only between items: a suffix stays on one line with its name.
std::string usageText() {
    std::string text(usageHead);
    std::string line = "QUANTITY is a window suffix:";
    const std::span<const QuantityTable* const> quantities = quantitiesInButtonOrder();
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        // The closing punctuation is part of the item, so it counts towards the width and cannot
        // slip to the next line.
        const std::string item = std::string(quantities[i]->suffix) + " (" +
                                 quantityName(*quantities[i]) +
                                 (i + 1 < quantities.size() ? ")," : ").");
        // The 1 is the blank before the item. After 60 columns an item of 15 still fits (60 + 1 +
        // 15 = 76), while one of 16 starts a new line. An item wider than the limit gets a line to
        // itself.
        if (columns(line) + 1 + columns(item) > usageWidth) {
            text += line + '\n';
            line = item;
        } else {
            line += ' ' + item;
        }
    }
    // The loop writes a line out only when the next one begins, so the last is still waiting here.
    text += line + '\n';
    text += usageTail;
    return text;
}

// The caption loses its first byte as in quantityName(), but its capital letter stays.
std::string listQuantities() {
    std::string out;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        out += table->suffix;
        out += '\t';
        out += table->caption.substr(1);
        out += '\n';
    }
    return out;
}

// The quantity is the only thing that can fail here; after that, one line is written for each
// from-unit, in table order.
Result<std::string, CliProblem> listUnits(std::string_view quantity) {
    const auto found = quantityNamed(quantity);
    if (!found.ok())
        return Failure{found.error()};
    const QuantityTable& table = *found.value();
    ConverterState window(table);
    std::string out;
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        const UnitEntry& unit = table.fromUnits[from];
        out += std::string(unit.key) + '\t' + std::string(unit.labelText) + '\t';
        std::string_view defaultKey;
        // The default is read from the table, so no unit has to be selected to learn it. Should
        // several entries name this unit, the last one counts.
        for (const DefaultTarget& entry : table.defaultTargets) {
            if (entry.from == unit.key)
                defaultKey = entry.to;
        }
        // A flag is needed because `out` already holds the earlier columns and lines, so testing
        // it for emptiness, as the joining helpers do, would not show the first target. Targets
        // are parted by blanks because tabs part the columns.
        bool first = true;
        for (const std::size_t target : window.permittedTargets(from)) {
            if (!first)
                out += ' ';
            first = false;
            out += table.toUnits[target].key;
            if (table.toUnits[target].key == defaultKey)
                out += '*';
        }
        out += '\t' + joinedSymbols(unit) + '\n';
    }
    return out;
}

// FROM is looked up as in a conversion, with the same messages for an unknown or ambiguous name.
// The lines follow the order of permittedTargets(); unlike --all, the default target is neither
// moved to the front nor marked.
Result<std::string, CliProblem> listTargets(std::string_view quantity, std::string_view from) {
    const auto found = quantityNamed(quantity);
    if (!found.ok())
        return Failure{found.error()};
    const QuantityTable& table = *found.value();
    const UnitMatch match = lookUpUnit(table.fromUnits, from);
    if (match.kind != UnitMatch::Kind::Found)
        return unknownFromUnit(from, table, match);
    std::string out;
    for (const std::size_t target : ConverterState(table).permittedTargets(match.units.front())) {
        const UnitEntry& unit = table.toUnits[target];
        out += std::string(unit.key) + '\t' + std::string(unit.labelText) + '\t' +
               joinedSymbols(unit) + '\n';
    }
    return out;
}

} // namespace zumetra
