// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes the conversion of power as data: six units for both sides, their factors, and the
// target preselected for each. Keys join the arrays, while captions, names and symbols are what
// typed text is compared with. The per-second units are written with a slash, which folding keeps,
// so "kcal/s" has to be typed with it to fit as a full name. No unit sets a `.top` of its own, as
// those of energy and length do; the table gives `unitRows` instead.
constexpr UnitEntry units[] = {
    {.key = "Kpms",
     .caption = "kp.m/s",
     .labelText = "kp.m/s",
     .hint = " kilopondmeter za sekundu [kp.m/s] - dočasná jednotka výkonu",
     .names = {"kilopondmeter za sekundu"},
     .symbols = {"kp.m/s"}},
    {.key = "KW",
     .caption = "kW",
     .labelText = "kW",
     .hint = " kilowatt [kW] - násobná jednotka výkonu (SI)",
     .names = {"kilowatt"},
     .symbols = {"kW"}},
    {.key = "Kon",
     .caption = "kôň",
     .labelText = "kôň",
     .hint = " kôň [k] - staršia jednotka výkonu",
     .symbols = {"k"}},
    {.key = "Kcals",
     .caption = "kcal/s",
     .labelText = "kcal/s",
     .hint = " kilokalória za sekundu [kcal/s] - dočasná jednotka výkonu",
     .names = {"kilokalória za sekundu"},
     .symbols = {"kcal/s"}},
    {.key = "BTUS",
     .caption = "BTU/s",
     .labelText = "BTU/s",
     .hint = " BTU za sekundu [Btu/s] - British thermal unit per second - angloamerická jednotka "
             "výkonu",
     .names = {"BTU za sekundu", "British thermal unit per second"},
     .symbols = {"Btu/s"}},
    {.key = "HP",
     .caption = "HP",
     .labelText = "HP",
     .hint = " HP [HP] - horse power - angloamerická jednotka výkonu",
     .names = {"horse power"},
     .symbols = {"HP"}},
};

// Each of the 30 ordered pairs has its own rounded constant, some with only three or four digits,
// so a way there and back drifts: 2 Kon are 150 Kpms, and 150 times 0.01333 gives 1.9995 Kon.
constexpr PairFactor pairs[] = {
    {"Kpms", "KW", 0.00980665}, {"Kpms", "Kon", 0.01333},  {"Kpms", "Kcals", 0.00234228},
    {"Kpms", "BTUS", 0.009295}, {"Kpms", "HP", 0.01315},   {"KW", "Kpms", 101.9716},
    {"KW", "Kon", 1.35962},     {"KW", "Kcals", 0.238846}, {"KW", "BTUS", 0.9478},
    {"KW", "HP", 1.34102},      {"Kon", "Kpms", 75.0},     {"Kon", "KW", 0.73549875},
    {"Kon", "Kcals", 0.1757},   {"Kon", "BTUS", 0.697},    {"Kon", "HP", 0.9863},
    {"Kcals", "Kpms", 426.9},   {"Kcals", "KW", 4.1868},   {"Kcals", "Kon", 5.69},
    {"Kcals", "BTUS", 3.968},   {"Kcals", "HP", 5.615},    {"BTUS", "Kpms", 107.6},
    {"BTUS", "KW", 1.055},      {"BTUS", "Kon", 1.434},    {"BTUS", "Kcals", 0.252},
    {"BTUS", "HP", 1.415},      {"HP", "Kpms", 76.04},     {"HP", "KW", 0.7457},
    {"HP", "Kon", 1.014},       {"HP", "Kcals", 0.178},    {"HP", "BTUS", 0.707},
};

// KW is the target of every other unit and itself goes to Kon. Each row needs its counterpart in
// `pairs`.
constexpr DefaultTarget defaults[] = {
    {"Kpms", "KW"}, {"KW", "Kon"}, {"Kon", "KW"}, {"Kcals", "KW"}, {"BTUS", "KW"}, {"HP", "KW"},
};

} // namespace

const QuantityTable powerTable{
    .suffix = "V",
    .windowName = "Vykon",
    .caption = " Výkon",
    .menuCaption = "&Výkon",
    .hint = " Výkon | Prepočet výkonu",
    .glyph = "vykon",
    .englishName = "power",
    .genitive = "výkonu",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "Kpms",
    .unitRows = {.firstTop = 20, .step = 42},
};

} // namespace zumetra
