// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes the mass converter, from Gram and KG to tons and carats, as unit entries, permitted
// pairs and default targets joined by their keys. The entries are positional: key, caption, label
// text, hint and top. The first four are all texts, so two of them swapped would still compile and
// only show up in the window. Both widths are left at their default, and each button sits 24 below
// the one before, from 16 to 232.
constexpr UnitEntry units[] = {
    {"Gram", "gram", "gram", " gram [g] - podielová jednotka hmotnosti (SI)", 16},
    {"KG", "kilogram", "kilogram",
     " kilogram [kg] - základná jednotka sústavy SI, hlavná jednotka hmotnosti", 40},
    {"Tona", "tona", "tona", " tona [t] - vedľajšia jednotka hmotnosti", 64},
    {"Funt", "funt", "funt", " funt, libra [lb] - pound - angloamerická jednotka hmotnosti", 88},
    {"Unca", "unca", "unca",
     " unca [oz] - ounce - angloamerická jednotka hmotnosti, obchodná jednotka hmotnosti", 112},
    {"AngTona", "anglická tona", "anglická tona",
     " anglická tona [lg tn] - long ton - anglická jednotka hmotnosti", 136},
    {"AmTona", "americká tona", "americká tona",
     " americká tona [sh tn] - short ton - americká jednotka hmotnosti", 160},
    {"Grain", "grain", "grain",
     " grain [gr] - grain - angloamerická jednotka hmotnosti na drahé kovy", 184},
    {"AngKarat", "anglický karát", "anglický karát",
     " anglický karát [ct] - carat - anglická jednotka hmotnosti na váženie drahých kovov, "
     "drahokamov, miera čistoty zlata",
     208},
    {"MKarat", "metrický karát", "metrický karát",
     " metrický karát [k] - medzinárodne vžitá jednotka hmotnosti na váženie drahých kovov, "
     "drahokamov, perál, miera čistoty zlata",
     232},
};

// Lists only the conversions on offer, so a combination absent here is not permitted; Gram, KG and
// Tona, for one, have no pairs among themselves. The two directions of a pair are separate numbers
// and need not be exact reciprocals: 1 Gram gives 15.4324 Grain, and back again 15.4324 *
// 0.0647989 is about 1.0000025 Gram. Changing one factor therefore leaves its reverse as it was.
constexpr PairFactor pairs[] = {
    {"Gram", "Funt", 0.00220462},
    {"Gram", "Unca", 0.0352736},
    {"Gram", "Grain", 15.4324},
    {"Gram", "AngKarat", 4.868336},
    {"Gram", "MKarat", 5.0},
    {"KG", "Funt", 2.20462},
    {"KG", "Unca", 35.2736},
    {"KG", "AngTona", 0.0009842},
    {"KG", "AmTona", 0.0011023},
    {"Tona", "Funt", 2204.62},
    {"Tona", "AngTona", 0.98421},
    {"Tona", "AmTona", 1.10231},
    {"Funt", "KG", 0.453592},
    {"Funt", "Tona", 0.000453592},
    {"Funt", "Unca", 16.0},
    {"Funt", "AngTona", 0.0004463},
    {"Funt", "AmTona", 0.0005},
    {"Unca", "Gram", 28.34952},
    {"Unca", "KG", 0.02834952},
    {"Unca", "Funt", 0.0625},
    {"Unca", "AngTona", 2.788e-05},
    {"Unca", "AmTona", 3.123e-05},
    {"Unca", "Grain", 437.5},
    {"Unca", "AngKarat", 138.0149},
    {"Unca", "MKarat", 141.7475},
    {"AngTona", "KG", 1016.047},
    {"AngTona", "Tona", 1.016047},
    {"AngTona", "Funt", 2240.4},
    {"AngTona", "Unca", 35866.0},
    {"AngTona", "AmTona", 1.12},
    {"AmTona", "KG", 907.185},
    {"AmTona", "Tona", 0.907185},
    {"AmTona", "Funt", 2000.36},
    {"AmTona", "Unca", 32024.0},
    {"AmTona", "AngTona", 0.89286},
    {"Grain", "Gram", 0.0647989},
    {"Grain", "Unca", 0.002285714},
    {"Grain", "AngKarat", 0.31546},
    {"Grain", "MKarat", 0.32399},
    {"AngKarat", "Gram", 0.205409},
    {"AngKarat", "Unca", 0.00724558},
    {"AngKarat", "Grain", 3.169974},
    {"AngKarat", "MKarat", 1.0270449},
    {"MKarat", "Gram", 0.2},
    {"MKarat", "Unca", 0.00705479},
    {"MKarat", "Grain", 3.08648},
    {"MKarat", "AngKarat", 0.9736672},
};

// Gram, KG and Tona start at a unit outside their own group, and the other units at one of these
// three. A target named here has to have a pair in the list above.
constexpr DefaultTarget defaults[] = {
    {"Gram", "Grain"},    {"KG", "Funt"},      {"Tona", "AngTona"}, {"Funt", "KG"},
    {"Unca", "Gram"},     {"AngTona", "Tona"}, {"AmTona", "Tona"},  {"Grain", "Gram"},
    {"AngKarat", "Gram"}, {"MKarat", "Gram"},
};

} // namespace

// initialFrom works through defaults: "Gram" leads to Grain there, so the window starts with that
// conversion. Changing the Gram entry in defaults changes the starting state too.
const QuantityTable massTable{
    .suffix = "H",
    .windowName = "Hmotnost",
    .caption = " Hmotnosť",
    .menuCaption = "&Hmotnosť",
    .hint = " Hmotnosť | Prepočet hmotnostných mier",
    .glyph = "hmotnost",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "Gram",
};

} // namespace zumetra
