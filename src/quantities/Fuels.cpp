// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes conversions between the mass and the volume of four liquids, again as data only.
// Unlike in the energy or length table, the two sides are different lists: the source is a medium
// and the target is a direction such as "liter -> kilogram". A row of `pairs` therefore joins a
// medium key with a direction key, and all 16 combinations are there. It also carries its own
// texts for the two sides, since a direction alone does not say which liquid is measured.
constexpr UnitEntry media[] = {
    {.key = "PL", .caption = "petrolej letecký", .labelText = "petrolej letecký"},
    {.key = "BA", .caption = "benzín automob.", .labelText = "benzín automobilový"},
    {.key = "NM", .caption = "nafta motorová", .labelText = "nafta motorová"},
    {.key = "Lieh", .caption = "technický lieh", .labelText = "technický lieh"},
};

// Tonnes per cubic metre equal kilograms per litre, so in `pairs` TMK repeats the factor of KgL
// and MKT that of LKg; change them together.
constexpr UnitEntry directions[] = {
    {.key = "KgL", .caption = "kilogram -> liter", .labelText = "kilogram -> liter"},
    {.key = "LKg", .caption = "liter -> kilogram", .labelText = "liter -> kilogram"},
    {.key = "TMK", .caption = "tona -> meter kub.", .labelText = "tona -> meter kubický"},
    {.key = "MKT", .caption = "meter kub. -> tona", .labelText = "meter kubický -> tona"},
};

// The mass-to-volume factors are stored constants of their own, not reciprocals of the
// densities, so a conversion there and back does not return to the start.
constexpr PairFactor pairs[] = {
    {"PL", "KgL", 1.282, {}, "kg petrolej", "liter"},
    {"PL", "LKg", 0.78, {}, "liter petrolej", "kg"},
    {"PL", "TMK", 1.282, {}, "tona petrolej", "meter kub."},
    {"PL", "MKT", 0.78, {}, "meter kub. petrolej", "tona"},
    {"BA", "KgL", 1.388, {}, "kg benzín", "liter"},
    {"BA", "LKg", 0.72, {}, "liter benzín", "kg"},
    {"BA", "TMK", 1.388, {}, "tona benzín", "meter kub."},
    {"BA", "MKT", 0.72, {}, "meter kub. benzín", "tona"},
    {"NM", "KgL", 1.219, {}, "kg nafta", "liter"},
    {"NM", "LKg", 0.82, {}, "liter nafta", "kg"},
    {"NM", "TMK", 1.219, {}, "tona nafta", "meter kub."},
    {"NM", "MKT", 0.82, {}, "meter kub. nafta", "tona"},
    {"Lieh", "KgL", 1.266, {}, "kg lieh", "liter"},
    {"Lieh", "LKg", 0.79, {}, "liter lieh", "kg"},
    {"Lieh", "TMK", 1.266, {}, "tona lieh", "meter kub."},
    {"Lieh", "MKT", 0.79, {}, "meter kub. lieh", "tona"},
};

// Each medium starts with litres to kilograms: 100 litres of PL give 78 kg.
constexpr DefaultTarget defaults[] = {
    {"PL", "LKg"},
    {"BA", "LKg"},
    {"NM", "LKg"},
    {"Lieh", "LKg"},
};

} // namespace

// No englishName or genitive is set, and quantitiesInASentence skips the table for that reason;
// setting one would add it to the sentences built from that member.
const QuantityTable fuelsTable{
    .suffix = "RO",
    .windowName = "Rozne",
    .caption = " Rôzne",
    .menuCaption = "Rô&zne",
    .hint = " Rôzne | Prepočet rôznych (nezaradených) mier",
    .glyph = "rozne",
    .fromGroupCaption = " Médium: ",
    .toGroupCaption = " Prepočet  Z - Na: ",
    .fromUnits = media,
    .toUnits = directions,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "PL",
    .enablingRule = false,
    .groupDigits = false,
    .unitRows = {.firstTop = 24, .step = 24},
};

} // namespace zumetra
