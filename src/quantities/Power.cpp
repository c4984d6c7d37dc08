// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

constexpr UnitEntry units[] = {
    {"Kpms", "kp.m/s", "kp.m/s", " kilopondmeter za sekundu [kp.m/s] - dočasná jednotka výkonu",
     20},
    {"KW", "kW", "kW", " kilowatt [kW] - násobná jednotka výkonu (SI)", 62},
    {"Kon", "kôň", "kôň", " kôň [k] - staršia jednotka výkonu", 104},
    {"Kcals", "kcal/s", "kcal/s", " kilokalória za sekundu [kcal/s] - dočasná jednotka výkonu",
     146},
    {"BTUS", "BTU/s", "BTU/s",
     " BTU za sekundu [Btu/s] - British thermal unit per second - angloamerická jednotka výkonu",
     188},
    {"HP", "HP", "HP", " HP [HP] - horse power - angloamerická jednotka výkonu", 230},
};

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
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "Kpms",
};

} // namespace zumetra
