// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes the conversion of energy purely as data, with no code of its own. The same seven units
// serve as source and as target, and energyTable at the end ties them to the factors and the
// preselected targets. The key is what links the arrays: `pairs`, `defaults` and `initialFrom`
// name a unit by it, so a key changed here has to change in all of them. Captions, names and
// symbols are also what lookUpUnit compares with typed text, so a new synonym belongs in the
// unit's row.
constexpr UnitEntry units[] = {
    {.key = "Joule",
     .caption = "joule",
     .labelText = "joule",
     .hint = " joule [J, W.s] - hlavná jednotka energie, resp. práce",
     .top = 20,
     .symbols = {"J", "W.s"}},
    {.key = "Kpme",
     .caption = "kp.m",
     .labelText = "kp.m",
     .hint = " kilopondmeter [kp.m] - dočasná jednotka energie, resp. práce",
     .top = 55,
     .names = {"kilopondmeter"},
     .symbols = {"kp.m"}},
    {.key = "KonHod",
     .caption = "kôňhodina",
     .labelText = "kôňhodina",
     .hint = " kôňhodina [k.h] - staršia jednotka energie, resp. práce",
     .top = 90,
     .symbols = {"k.h"}},
    {.key = "Kcal",
     .caption = "kcal",
     .labelText = "kcal",
     .hint = " kilokalória [kcal] - dočasná násobná jednotka energie, resp. práce a tepla",
     .top = 125,
     .names = {"kilokalória"},
     .symbols = {"kcal"}},
    {.key = "KWh",
     .caption = "kW.h",
     .labelText = "kW.h",
     .hint = " kilowatthodín [kW.h] - vedľajšia násobná jednotka energie, resp. práce a tepla",
     .top = 160,
     .names = {"kilowatthodín"},
     .symbols = {"kW.h"}},
    {.key = "BTU",
     .caption = "BTU",
     .labelText = "BTU",
     .hint =
         " BTU [Btu] - British thermal unit - angloamerická jednotka energie, resp. práce a tepla",
     .top = 195,
     .names = {"British thermal unit"},
     .symbols = {"Btu"}},
    {.key = "HPH",
     .caption = "HPH",
     .labelText = "HPH",
     .hint = " HPH [HPh] - horse power hour - angloamerická jednotka energie, resp. práce",
     .top = 232,
     .names = {"horse power hour"},
     .symbols = {"HPh"}},
};

// The number tells how many of the second unit make one of the first: 1 KWh is 3600000 Joule. All
// 42 ordered pairs of different units have a row. The two directions are rounded separately and
// are not exact reciprocals: 1 HPH is 2544 BTU, and 2544 times 0.000393 gives back 0.999792. A
// corrected factor therefore leaves its opposite row as it was.
constexpr PairFactor pairs[] = {
    {"Joule", "Kpme", 0.101972},    {"Joule", "KonHod", 3.77673e-07},
    {"Joule", "Kcal", 0.000238844}, {"Joule", "KWh", 2.77778e-07},
    {"Joule", "BTU", 0.000947817},  {"Joule", "HPH", 3.72506e-07},
    {"Kpme", "Joule", 9.80665},     {"Kpme", "KonHod", 3.7037e-06},
    {"Kpme", "Kcal", 0.00234228},   {"Kpme", "KWh", 2.72407e-06},
    {"Kpme", "BTU", 0.00929491},    {"Kpme", "HPH", 3.653e-06},
    {"KonHod", "Joule", 2647796.0}, {"KonHod", "Kpme", 270000.0},
    {"KonHod", "Kcal", 632.416},    {"KonHod", "KWh", 0.735499},
    {"KonHod", "BTU", 2509.63},     {"KonHod", "HPH", 0.98632},
    {"Kcal", "Joule", 4186.6},      {"Kcal", "Kpme", 426.935},
    {"Kcal", "KonHod", 0.00158124}, {"Kcal", "KWh", 0.001163},
    {"Kcal", "BTU", 3.96832},       {"Kcal", "HPH", 0.001559},
    {"KWh", "Joule", 3600000.0},    {"KWh", "Kpme", 367097.8},
    {"KWh", "KonHod", 1.35962},     {"KWh", "Kcal", 859.845},
    {"KWh", "BTU", 3412.14},        {"KWh", "HPH", 1.341},
    {"BTU", "Joule", 1055.056},     {"BTU", "Kpme", 107.5857},
    {"BTU", "KonHod", 0.000398466}, {"BTU", "Kcal", 0.251996},
    {"BTU", "KWh", 0.000293071},    {"BTU", "HPH", 0.000393},
    {"HPH", "Joule", 2684500.0},    {"HPH", "Kpme", 273745.0},
    {"HPH", "KonHod", 1.014},       {"HPH", "Kcal", 641.39},
    {"HPH", "KWh", 0.7457},         {"HPH", "BTU", 2544.0},
};

// One row for each unit, and each names a pair that has a factor above. KWh is the common target;
// as it cannot convert to itself, it goes to Kpme.
constexpr DefaultTarget defaults[] = {
    {"Joule", "KWh"}, {"Kpme", "KWh"}, {"KonHod", "KWh"}, {"Kcal", "KWh"},
    {"KWh", "Kpme"},  {"BTU", "KWh"},  {"HPH", "KWh"},
};

} // namespace

// Quantities.h declares this table extern, and that include is what gives the const object
// external linkage; without it the list in Quantities.cpp could not link to it. The designators
// have to follow the order in which QuantityTable declares its members.
const QuantityTable energyTable{
    .suffix = "E",
    .windowName = "Energia",
    .caption = " Energia",
    .menuCaption = "&Energia",
    .hint = " Energia | Prepočet energie",
    .glyph = "energia",
    .englishName = "energy",
    .genitive = "energie",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "Joule",
};

} // namespace zumetra
