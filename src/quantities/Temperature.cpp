// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

namespace zumetra {
namespace {

// Describes the conversion between four temperature scales as data, with a row for each of the 12
// ordered pairs. Scales with different zero points cannot be related by one factor, so the rows
// leave the number at 0.0 and give three texts instead: what is added first, what the sum is
// multiplied by, and what is added last. Kelvin to Fahrenheit takes 300 to 27, then to 48.6, then
// to 80.6. The order matters, as the offset of the source has to go before scaling.
constexpr UnitEntry units[] = {
    {.key = "Celzius",
     .caption = "Celzius",
     .labelText = "Celzius",
     .hint = " Celzius - vedľajšia jednotka na meranie teploty v medzinárodnej teplotnej stupnici",
     .symbols = {"°C"}},
    {.key = "Kelvin",
     .caption = "Kelvin",
     .labelText = "Kelvin",
     .hint = " Kelvin - základná jednotka sústavy SI, hlavná jednotka termodynamickej teploty",
     .symbols = {"K"}},
    {.key = "Fahrenheit",
     .caption = "Fahrenheit",
     .labelText = "Fahrenheit",
     .hint = " Fahrenheit - angloamerická jednotka teploty",
     .symbols = {"°F"}},
    {.key = "Reaumur",
     .caption = "Réaumur",
     .labelText = "Réaumur",
     .hint = " Réaumur - zastaralá jednotka teploty",
     .symbols = {"°Ré"}},
};

// The scales are related by the rounded constants the program has always used (273, not
// 273.15; 0.555555, not 5/9), so results differ slightly from the exact relations.
constexpr PairFactor pairs[] = {
    {"Celzius", "Kelvin", 0.0, {"", "", "273"}},
    {"Celzius", "Fahrenheit", 0.0, {"", "1.8", "32"}},
    {"Celzius", "Reaumur", 0.0, {"", "0.8", ""}},
    {"Kelvin", "Celzius", 0.0, {"-273", "", ""}},
    {"Kelvin", "Fahrenheit", 0.0, {"-273", "1.8", "32"}},
    {"Kelvin", "Reaumur", 0.0, {"-273", "0.8", ""}},
    {"Fahrenheit", "Celzius", 0.0, {"-32", "0.555555", ""}},
    {"Fahrenheit", "Kelvin", 0.0, {"-32", "0.555555", "273"}},
    {"Fahrenheit", "Reaumur", 0.0, {"-32", "0.444444", ""}},
    {"Reaumur", "Celzius", 0.0, {"", "1.25", ""}},
    {"Reaumur", "Kelvin", 0.0, {"", "1.25", "273"}},
    {"Reaumur", "Fahrenheit", 0.0, {"", "2.25", "32"}},
};

// Every scale goes to Celzius, and Celzius to Kelvin. With the rounded constant, 212 Fahrenheit
// show as 180 times 0.555555, that is 99.9999.
constexpr DefaultTarget defaults[] = {
    {"Celzius", "Kelvin"},
    {"Kelvin", "Celzius"},
    {"Fahrenheit", "Celzius"},
    {"Reaumur", "Celzius"},
};

} // namespace

// `initialFrom` has to be a key of `units`, not a caption; the two differ for Reaumur, whose
// caption has the accent.
const QuantityTable temperatureTable{
    .suffix = "T",
    .windowName = "Teplota",
    .caption = " Teplota",
    .menuCaption = "&Teplota",
    .hint = " Teplota | Prepočet teplotných mier",
    .glyph = "teplota",
    .englishName = "temperature",
    .genitive = "teploty",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "Celzius",
    .unitRows = {.firstTop = 24, .step = 24},
};

} // namespace zumetra
