// SPDX-License-Identifier: MIT
// The static description of one quantity: plain aggregates, filled by one table literal per
// quantity in src/quantities/. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace zumetra {

// A few ways of writing a unit, in the order its table row gives them; the places after the
// last are empty. A fixed array lets a table literal write them in braces.
struct Spellings {
    static constexpr std::size_t capacity = 4;
    std::string_view items[capacity]{};

    constexpr const std::string_view* begin() const { return items; }
    constexpr const std::string_view* end() const {
        std::size_t count = 0;
        while (count < capacity && !items[count].empty())
            ++count;
        return items + count;
    }
    constexpr bool empty() const { return items[0].empty(); }
};

// One unit as its radio buttons show it. The two groups may give the same unit's button
// different widths (113 unless a caption needs more or a neighbour less).
struct UnitEntry {
    std::string_view key;       // stem of the control names: "MM" for rbMM1 / rbMM2
    std::string_view caption;   // radio caption
    std::string_view labelText; // text written into the from-unit or target label
    std::string_view hint{};    // status-bar hint of the radio buttons; may be empty
    // The buttons' top inside their group box, given only where the table's buttons are not
    // evenly spaced; otherwise the table's UnitRows place them.
    std::optional<int> top{};
    int fromWidth = 113;
    int toWidth = 113;
    // What people call the unit beside its caption and label, in Slovak or English: "libra",
    // "pound". The command line takes these; the hint is only ever shown.
    Spellings names{};
    // What the unit is written with: "dm3", "l"; "°C".
    Spellings symbols{};
};

// Evenly spaced buttons in both groups: the first at `firstTop` inside its group box, each next
// one `step` lower.
struct UnitRows {
    int firstTop = 0;
    int step = 0;
};

// A temperature-style pair: ((x + offsetBefore) * multiplier) + offsetAfter, each step rounded
// to a 64-bit significand. The constants are decimal texts so each enters as the nearest
// extended value, not via a double; an empty text means the step is not performed.
struct Formula {
    std::string_view offsetBefore;
    std::string_view multiplier;
    std::string_view offsetAfter;

    constexpr bool empty() const {
        return offsetBefore.empty() && multiplier.empty() && offsetAfter.empty();
    }
};

// One permitted conversion. A pair with a formula ignores `factor`. A pair with log texts
// names itself with them in the results log instead of the two caption labels.
struct PairFactor {
    std::string_view from;
    std::string_view to;
    double factor = 0.0;
    Formula formula{};
    std::string_view fromText{};
    std::string_view toText{};
};

// What choosing a from-unit checks in the to group. `labelText` overrides the target's own
// label text for this one case (the litre that is written without "(liter)").
struct DefaultTarget {
    std::string_view from;
    std::string_view to;
    std::string_view labelText{};
};

struct QuantityTable {
    std::string_view suffix;      // control-name suffix: "D" for txtVstupD
    std::string_view windowName;  // stem of the window's object names: "Dlzka"
    std::string_view caption;     // window caption, " Dĺžka"
    std::string_view menuCaption; // its "Okno" entry, with the access letter: "Tla&k"
    std::string_view hint;        // picture button and "Okno" entry: " Tlak | Prepočet ..."
    std::string_view glyph;       // picture of the button: "tlak" for :/glyphs/tlak.svg
    // The quantity in the sentences that describe the program (help, man pages, metainfo):
    // "units of length", "jednotkami dĺžky". Empty for the fuels window, which converts mass to
    // volume by density and is described on its own.
    std::string_view englishName{}; // "length"
    std::string_view genitive{};    // "dĺžky"
    std::string_view fromGroupCaption;
    std::string_view toGroupCaption;
    std::span<const UnitEntry> fromUnits;
    std::span<const UnitEntry> toUnits;
    std::span<const PairFactor> pairs;
    std::span<const DefaultTarget> defaultTargets;
    // The designed state: this from-unit checked, with its default target and both labels.
    std::string_view initialFrom;
    // false: every target stays enabled and nothing narrows them (the fuels window)
    bool enablingRule = true;
    // false: radio names carry no group digit (rbPL instead of rbPL1)
    bool groupDigits = true;
    // key of a target button that comes last in keyboard order; empty keeps screen order
    std::string_view toTabLast{};
    // Where the buttons stand when no unit gives its own top.
    UnitRows unitRows{};
};

// The top of the button of units[index] inside its group box.
constexpr int unitTop(const QuantityTable& table, std::span<const UnitEntry> units,
                      std::size_t index) {
    return units[index].top.value_or(table.unitRows.firstTop +
                                     static_cast<int>(index) * table.unitRows.step);
}

} // namespace zumetra
