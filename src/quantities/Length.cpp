// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes the conversion of lengths as data: nine units, used on both sides, with factors and
// preselected targets that refer to them by key. Not every combination is offered, so a unit's
// presence here does not mean it can be converted to each of the others. A new unit needs its rows
// in `pairs`, in each direction wanted, and a row in `defaults`. The index of a unit in this array
// is what lookUpUnit returns, so the order of the rows shows in its results.
constexpr UnitEntry units[] = {
    {.key = "MM",
     .caption = "milimeter",
     .labelText = "milimeter",
     .hint = " milimeter [mm] - podielová jednotka dĺžky (SI)",
     .top = 20,
     .toWidth = 89,
     .symbols = {"mm"}},
    {.key = "CM",
     .caption = "centimeter",
     .labelText = "centimeter",
     .hint = " centimeter [cm] - podielová jednotka dĺžky (SI)",
     .top = 46,
     .symbols = {"cm"}},
    {.key = "M",
     .caption = "meter",
     .labelText = "meter",
     .hint =
         " meter [m] - základná jednotka zákonnej sústavy jednotiek, hlavná jednotka dĺžky (SI)",
     .top = 72,
     .symbols = {"m"}},
    {.key = "KM",
     .caption = "kilometer",
     .labelText = "kilometer",
     .hint = " kilometer [km] - násobná jednotka dĺžky (SI)",
     .top = 100,
     .symbols = {"km"}},
    {.key = "Palec",
     .caption = "palec",
     .labelText = "palec",
     .hint = " palec [in] - inch - angloamerická jednotka dĺžky",
     .top = 126,
     .toWidth = 100,
     .names = {"inch"},
     .symbols = {"in"}},
    {.key = "Stopa",
     .caption = "stopa",
     .labelText = "stopa",
     .hint = " stopa [ft] - foot - angloamerická jednotka dĺžky",
     .top = 152,
     .names = {"foot"},
     .symbols = {"ft"}},
    {.key = "Yard",
     .caption = "yard",
     .labelText = "yard",
     .hint = " yard [yd] - angloamerická jednotka dĺžky",
     .top = 178,
     .symbols = {"yd"}},
    {.key = "Mila",
     .caption = "míla",
     .labelText = "míla",
     .hint = " míla [mi] - mile - angloamerická jednotka dĺžky",
     .top = 204,
     .names = {"mile"},
     .symbols = {"mi"}},
    {.key = "NMila",
     .caption = "námorná míla",
     .labelText = "námorná míla",
     .hint =
         " námorná míla [n mi] - nautical mile - angloamerická jednotka dĺžky, celosvetovo prijatá "
         "pre námornú aj leteckú dopravu",
     .top = 230,
     .names = {"nautical mile"},
     .symbols = {"n mi"}},
};

// The number tells how many of the second unit make one of the first: 1 Stopa is 12 Palec. Only 43
// of the 72 ordered pairs have a row. The metric units have none among themselves, and one
// direction does not imply the other: MM to Stopa is here, Stopa to MM is not. Opposite factors
// are rounded on their own: 100 MM give 3.937 Palec, and those times 25.4 give 99.9998 MM.
constexpr PairFactor pairs[] = {
    {"MM", "Palec", 0.03937},      {"MM", "Stopa", 0.00328084},   {"MM", "Yard", 0.00109361},
    {"CM", "Palec", 0.3937},       {"CM", "Stopa", 0.0328084},    {"CM", "Yard", 0.0109361},
    {"M", "Palec", 39.37},         {"M", "Stopa", 3.28084},       {"M", "Yard", 1.09361},
    {"M", "Mila", 0.00062137},     {"M", "NMila", 0.00053996},    {"KM", "Stopa", 3280.84},
    {"KM", "Yard", 1093.61},       {"KM", "Mila", 0.62137},       {"KM", "NMila", 0.53996},
    {"Palec", "MM", 25.4},         {"Palec", "CM", 2.54},         {"Palec", "M", 0.0254},
    {"Palec", "Stopa", 0.0833333}, {"Palec", "Yard", 0.0277777},  {"Stopa", "CM", 30.48},
    {"Stopa", "M", 0.3048},        {"Stopa", "KM", 0.0003048},    {"Stopa", "Palec", 12.0},
    {"Stopa", "Yard", 0.333333},   {"Stopa", "Mila", 0.00018939}, {"Stopa", "NMila", 0.00016458},
    {"Yard", "M", 0.9144},         {"Yard", "KM", 0.0009144},     {"Yard", "Palec", 36.0},
    {"Yard", "Stopa", 3.0},        {"Yard", "Mila", 0.000568182}, {"Yard", "NMila", 0.00049374},
    {"Mila", "M", 1609.344},       {"Mila", "KM", 1.609344},      {"Mila", "Stopa", 5280.0},
    {"Mila", "Yard", 1760.0},      {"Mila", "NMila", 0.868976},   {"NMila", "M", 1852.0},
    {"NMila", "KM", 1.852},        {"NMila", "Stopa", 6076.12},   {"NMila", "Yard", 2025.37},
    {"NMila", "Mila", 1.15078},
};

// With gaps in `pairs`, a target has to be chosen among the rows that exist, and each one here is.
// Stopa, for example, goes to M and could not go to MM.
constexpr DefaultTarget defaults[] = {
    {"MM", "Palec"}, {"CM", "Palec"}, {"M", "Yard"},  {"KM", "Mila"},  {"Palec", "MM"},
    {"Stopa", "M"},  {"Yard", "M"},   {"Mila", "KM"}, {"NMila", "KM"},
};

} // namespace

// lookUpQuantity finds this table by suffix, caption, window name or English name: "dĺžka" and
// "Dlzka" both fold to "dlzka". The genitive is not among them, so "dĺžky" finds nothing. The
// blank before the caption does no harm there, as folding drops it.
const QuantityTable lengthTable{
    .suffix = "D",
    .windowName = "Dlzka",
    .caption = " Dĺžka",
    .menuCaption = "&Dĺžka",
    .hint = " Dĺžka | Prepočet dĺžkových mier",
    .glyph = "dlzka",
    .englishName = "length",
    .genitive = "dĺžky",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "MM",
};

} // namespace zumetra
