// SPDX-License-Identifier: MIT
// What a person states of each quantity from its source, so the tests need not copy a table:
// how many pairs it holds, and conversions as a user states them (what is typed after choosing
// a pair, the result shown and the line the results log gains). The model, the window and
// zumetra-cli all run the conversions, so they also prove that the three layers agree.
#pragma once

#include "quantities/Quantities.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace zumetra {

struct PairCount {
    const char* quantity; // window suffix
    std::size_t pairs;
};

// A new quantity fails TableAuditTest until it has its row here.
inline constexpr PairCount pairCounts[] = {
    {"D", 43}, {"P", 61},  {"O", 138}, {"H", 47}, {"R", 72},
    {"T", 12}, {"TL", 90}, {"E", 42},  {"V", 30}, {"RO", 16},
};

struct ConversionFact {
    const char* quantity; // window suffix, as zumetra-cli takes it
    // The from-unit is clicked, then the target unless the from-unit's default checked it.
    const char* from;
    const char* to;
    const char* input; // exactly as typed
    const char* result;
    const char* logLine; // without its line end
};

inline constexpr ConversionFact conversionFacts[] = {
    {"D", "MM", "Palec", "1", "0.03937", "1  milimeter = 0.03937 palec"},
    {"D", "M", "Yard", " 1", "1.09361", " 1  meter = 1.09361 yard"},
    {"D", "M", "Yard", "+1", "1.09361", "+1  meter = 1.09361 yard"},
    {"D", "Palec", "MM", "1", "25.4", "1  palec = 25.4 milimeter"},
    {"D", "Mila", "KM", "1", "1.609344", "1  míla = 1.609344 kilometer"},
    // 0.0109361 has seven decimals: the seventh rounds the sixth
    {"D", "MM", "Yard", "10", "0.010936", "10  milimeter = 0.010936 yard"},
    {"D", "Stopa", "Palec", "2.5", "30", "2.5  stopa = 30 palec"},
    {"D", "KM", "Stopa", "1", "3280.84", "1  kilometer = 3280.84 stopa"},
    {"D", "NMila", "M", "-1", "-1852", "-1  námorná míla = -1852 meter"},
    // 36 x 0.0277777 stays short of 1, 12 x 0.0833333 rounds to it
    {"D", "Palec", "Yard", "36", "0.999997", "36  palec = 0.999997 yard"},
    {"D", "Palec", "Stopa", "12", "1", "12  palec = 1 stopa"},
    {"D", "MM", "Palec", "0.000001", "0", "0.000001  milimeter = 0 palec"},
    {"D", "MM", "Palec", "-0.000001", "-0", "-0.000001  milimeter = -0 palec"},
    {"D", "Yard", "M", "1e40", " 9.1E+0039", "1e40  yard =  9.1E+0039 meter"},
    // an input beyond the extended range is infinite, not an overflow
    {"D", "MM", "Palec", "1e5200", "+Inf", "1e5200  milimeter = +Inf palec"},
    {"P", "MMs", "Palecs", "1", "0.00155", "1  milimeter štvorcový = 0.00155 palec štvorcový"},
    {"P", "Ms", "Yards", "1", "1.196", "1  meter štvorcový = 1.196 yard štvorcový"},
    // 3.861e-07 has no nonzero digit among six decimals
    {"P", "Ms", "Milas", "1", "0", "1  meter štvorcový = 0 míla štvorcová"},
    // trimming stops at the point, the integer zeros stay
    {"P", "KMs", "Yards", "1", "1196000", "1  kilometer štvorcový = 1196000 yard štvorcový"},
    {"P", "Palecs", "MMs", "1", "645.1626", "1  palec štvorcový = 645.1626 milimeter štvorcový"},
    {"P", "DMs", "Stopas", "-1", "-0.1076", "-1  decimeter štvorcový = -0.1076 stopa štvorcová"},
    {"P", "Aker", "Ar", "1", "40.4686", "1  aker = 40.4686 ár"},
    {"O", "MMk", "Paleck", "1", "0.000061", "1  milimeter kubický = 0.000061 palec kubický"},
    {"O", "DMk", "AngGalon", "1", "0.219969",
     "1  decimeter kubický (liter) = 0.219969 anglický galón"},
    // a default target writes the litre without "(liter)"
    {"O", "AmGalon", "DMk", "1", "3.78542", "1  americký galón = 3.78542 decimeter kubický"},
    {"O", "AngGalon", "DMk", "2", "9.09218", "2  anglický galón = 9.09218 decimeter kubický"},
    // 0.76455456: the seventh decimal rounds the sixth up
    {"O", "Yardk", "Mk", "1", "0.764555", "1  yard kubický = 0.764555 meter kubický"},
    {"O", "KMk", "Milak", "1", "0.24", "1  kilometer kubický = 0.24 míla kubická"},
    {"O", "Milak", "KMk", "1", "4.1655", "1  míla kubická = 4.1655 kilometer kubický"},
    {"O", "BPetrol", "AmGalon", "1", "42", "1  barel petrol = 42 americký galón"},
    {"O", "AngPinta", "AngKvarta", "5", "2.5", "5  anglická pinta = 2.5 anglická kvarta"},
    {"O", "Stopak", "Paleck", "1", "1728", "1  stopa kubická = 1728 palec kubický"},
    {"H", "Gram", "Grain", "1", "15.4324", "1  gram = 15.4324 grain"},
    {"H", "KG", "Funt", "1", "2.20462", "1  kilogram = 2.20462 funt"},
    {"H", "Unca", "Gram", "1", "28.34952", "1  unca = 28.34952 gram"},
    {"H", "AngTona", "Funt", "1", "2240.4", "1  anglická tona = 2240.4 funt"},
    {"H", "AmTona", "Unca", "1", "32024", "1  americká tona = 32024 unca"},
    {"H", "Unca", "AngTona", "1", "0.000028", "1  unca = 0.000028 anglická tona"},
    // 1.0270449: the seventh decimal rounds the sixth up
    {"H", "AngKarat", "MKarat", "1", "1.027045", "1  anglický karát = 1.027045 metrický karát"},
    {"R", "CMS", "PalecS", "1", "0.3937", "1  cm/s = 0.3937 palec/s"},
    {"R", "KMH", "MS", "1", "0.277778", "1  km/h = 0.277778 m/s"},
    {"R", "KMH", "StopaM", "1", "54.636", "1  km/h = 54.636 stopa/min."},
    // the factor is cut to 0.3333, so three feet fall short of a yard
    {"R", "StopaS", "YardS", "3", "0.9999", "3  stopa/s = 0.9999 yard/s"},
    // 0.9999996 rounds up to a whole 1
    {"R", "PalecS", "StopaS", "12", "1", "12  palec/s = 1 stopa/s"},
    {"R", "Uzol", "KMH", "1", "1.852", "1  uzol = 1.852 km/h"},
    {"R", "MilaH", "KMH", "1", "1.609344", "1  míla/h = 1.609344 km/h"},
    {"T", "Celzius", "Kelvin", "100", "373", "100  Celzius = 373 Kelvin"},
    {"T", "Celzius", "Fahrenheit", "37", "98.6", "37  Celzius = 98.6 Fahrenheit"},
    {"T", "Celzius", "Reaumur", "25", "20", "25  Celzius = 20 Réaumur"},
    {"T", "Celzius", "Kelvin", "-273", "0", "-273  Celzius = 0 Kelvin"},
    {"T", "Kelvin", "Celzius", "300", "27", "300  Kelvin = 27 Celzius"},
    {"T", "Kelvin", "Reaumur", "373", "80", "373  Kelvin = 80 Réaumur"},
    {"T", "Fahrenheit", "Kelvin", "32", "273", "32  Fahrenheit = 273 Kelvin"},
    {"T", "Reaumur", "Celzius", "80", "100", "80  Réaumur = 100 Celzius"},
    {"T", "Reaumur", "Kelvin", "80", "373", "80  Réaumur = 373 Kelvin"},
    {"T", "Reaumur", "Fahrenheit", "80", "212", "80  Réaumur = 212 Fahrenheit"},
    {"T", "Reaumur", "Celzius", "1", "1.25", "1  Réaumur = 1.25 Celzius"},
    // The rounded constants 0.555555 and 0.444444, each step rounded to a 64-bit significand:
    // these never come out as the round numbers of the exact scales.
    {"T", "Fahrenheit", "Celzius", "0", "-17.77776", "0  Fahrenheit = -17.77776 Celzius"},
    {"T", "Fahrenheit", "Celzius", "-40", "-39.99996", "-40  Fahrenheit = -39.99996 Celzius"},
    {"T", "Fahrenheit", "Celzius", "212", "99.9999", "212  Fahrenheit = 99.9999 Celzius"},
    {"T", "Fahrenheit", "Kelvin", "212", "372.9999", "212  Fahrenheit = 372.9999 Kelvin"},
    {"T", "Fahrenheit", "Reaumur", "212", "79.99992", "212  Fahrenheit = 79.99992 Réaumur"},
    // 1.0332227: the seventh decimal rounds the sixth up
    {"TL", "Atm", "Kpcm", "1", "1.033223", "1  fyzická atmosféra = 1.033223 technická atmosféra"},
    {"TL", "Bar", "Pascal", "1", "100000", "1  bar = 100000 pascal"},
    {"TL", "Atm", "PalecHg", "1", "29.92126", "1  fyzická atmosféra = 29.92126 palec Hg"},
    {"TL", "Bar", "Atm", "-1", "-0.986923", "-1  bar = -0.986923 fyzická atmosféra"},
    // 0.99999964 rounds up to a whole 1
    {"TL", "MmHg", "Atm", "760", "1", "760  mmHg (torr) = 1 fyzická atmosféra"},
    {"TL", "Pascal", "Kpmm", "1", "0", "1  pascal = 0 kp/mm štvorcový"},
    // the log names the unit by its label text, not the short caption
    {"TL", "FuntPalec", "Pascal", "1", "6894.8", "1  funt/palec štvorcový = 6894.8 pascal"},
    // 2.77778e-07 has no digit within six decimals until the input reaches the thousands.
    {"E", "Joule", "KWh", "1", "0", "1  joule = 0 kW.h"},
    {"E", "Joule", "KWh", "1000", "0.000278", "1000  joule = 0.000278 kW.h"},
    {"E", "KWh", "Joule", "1", "3600000", "1  kW.h = 3600000 joule"},
    {"E", "KWh", "Kpme", "1", "367097.8", "1  kW.h = 367097.8 kp.m"},
    {"E", "Kcal", "Joule", "1", "4186.6", "1  kcal = 4186.6 joule"},
    // Back again with 0.000238844 (reciprocal 4186.8) does not return to 1.
    {"E", "Joule", "Kcal", "4186.6", "0.999944", "4186.6  joule = 0.999944 kcal"},
    {"E", "KonHod", "KWh", "1", "0.735499", "1  kôňhodina = 0.735499 kW.h"},
    {"E", "BTU", "Joule", "1", "1055.056", "1  BTU = 1055.056 joule"},
    {"E", "Kpme", "Joule", "1", "9.80665", "1  kp.m = 9.80665 joule"},
    {"E", "HPH", "Kcal", "1", "641.39", "1  HPH = 641.39 kcal"},
    // 75 x 0.00980665 = 0.73549875: the seventh decimal rounds the sixth up.
    {"V", "Kpms", "KW", "75", "0.735499", "75  kp.m/s = 0.735499 kW"},
    {"V", "KW", "Kon", "1", "1.35962", "1  kW = 1.35962 kôň"},
    {"V", "Kon", "KW", "1", "0.735499", "1  kôň = 0.735499 kW"},
    // 0.01333 is not 1/75, so 75 kp.m/s is not one kôň.
    {"V", "Kpms", "Kon", "75", "0.99975", "75  kp.m/s = 0.99975 kôň"},
    {"V", "HP", "KW", "1", "0.7457", "1  HP = 0.7457 kW"},
    {"V", "Kcals", "KW", "1", "4.1868", "1  kcal/s = 4.1868 kW"},
    {"V", "KW", "Kpms", "1", "101.9716", "1  kW = 101.9716 kp.m/s"},
    // the fuels log names each pair by its own texts
    {"RO", "BA", "LKg", "100", "72", "100  liter benzín = 72 kg"},
    {"RO", "NM", "KgL", "1", "1.219", "1  kg nafta = 1.219 liter"},
    {"RO", "Lieh", "TMK", "1", "1.266", "1  tona lieh = 1.266 meter kub."},
    {"RO", "PL", "MKT", "3", "2.34", "3  meter kub. petrolej = 2.34 tona"},
    {"RO", "PL", "TMK", "1", "1.282", "1  tona petrolej = 1.282 meter kub."},
    // 1.388 is not 1/0.72, so 72 kg of benzín is not 100 litres.
    {"RO", "BA", "KgL", "72", "99.936", "72  kg benzín = 99.936 liter"},
};

// A unique row name made of letters, digits and underscores only: "Dlzka_MM_to_Palec_1",
// "Dlzka_M_to_Yard_blank1", "Plocha_DMs_to_Stopas_minus1".
inline std::string conversionFactName(const ConversionFact& fact) {
    const QuantityTable* table = findQuantity(fact.quantity);
    std::string name = table != nullptr ? std::string(table->windowName) : fact.quantity;
    name.append("_").append(fact.from).append("_to_").append(fact.to).append("_");
    for (const char* c = fact.input; *c != '\0'; ++c) {
        switch (*c) {
        case ' ':
            name += "blank";
            break;
        case '+':
            name += "plus";
            break;
        case '-':
            name += "minus";
            break;
        case '.':
            name += "p";
            break;
        default:
            name += *c;
        }
    }
    return name;
}

// How gtest prints a failing row.
inline void PrintTo(const ConversionFact& fact, std::ostream* os) {
    *os << conversionFactName(fact);
}

} // namespace zumetra
