// SPDX-License-Identifier: MIT
#include "core/UnitLookup.h"

#include "quantities/Quantities.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zumetra {
namespace {

// A small quantity whose names collide on purpose: a key that folds like another unit's symbol,
// two units sharing a symbol, a word in two captions and a word in one, a sign that folds to
// nothing, and a hint that names what the row does not.
constexpr UnitEntry units[] = {
    {.key = "Mk", .caption = "meter kubický", .labelText = "meter kubický", .symbols = {"m3"}},
    {.key = "MK", .caption = "mk", .labelText = "mk", .symbols = {"x"}},
    {.key = "AngGalon",
     .caption = "ang. galón",
     .labelText = "anglický galón",
     .names = {"gallon"},
     .symbols = {"gal"}},
    {.key = "AmGalon",
     .caption = "am. galón",
     .labelText = "americký galón",
     .names = {"liquid gallon"},
     .symbols = {"lq gal", "x"}},
    {.key = "NMila",
     .caption = "námorná míla",
     .labelText = "námorná míla",
     .hint = " námorná míla [zz] - nautical mile",
     .symbols = {"n mi"}},
    {.key = "Celzius", .caption = "Celzius", .labelText = "Celzius", .symbols = {"°C"}},
    {.key = "Funt", .caption = "funt", .labelText = "funt", .names = {"libra", "pound"}},
    {.key = "Stupen", .caption = "stupeň", .labelText = "stupeň", .symbols = {"°"}},
};

// The numbers in units are row positions in the table above, so a row inserted there shifts the
// ones after it. Found goes with one number, Ambiguous with the rows that fit equally well, and
// Unknown with the rows offered as suggestions, which may be none.
struct LookupCase {
    const char* name;
    const char* typed;
    UnitMatch::Kind kind;
    std::vector<std::size_t> units;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitNames : public testing::TestWithParam<LookupCase> {};

// Both parts are checked because an Unknown result can still carry units: mila is not found, but
// row 4 is offered.
TEST_P(UnitNames, FindOfferOrRefuse) {
    const UnitMatch match = lookUpUnit(units, GetParam().typed);
    EXPECT_EQ(match.kind, GetParam().kind);
    EXPECT_EQ(match.units, GetParam().units);
}

using Kind = UnitMatch::Kind;

// A key typed exactly wins before folding, so MK gives row 1, while mK folds to mk, fits both keys
// and is ambiguous. A whole word inside a caption counts for less than a full name: galon fits
// rows 2 and 3 and is ambiguous, mila fits row 4 alone and is merely offered, and the fragment
// galo gives nothing. The degree sign folds to nothing, so it has to match as written; a lone
// point between blanks also folds to nothing and must not find it.
INSTANTIATE_TEST_SUITE_P(
    Core, UnitNames,
    testing::Values(
        LookupCase{"ExactKeyBeforeFoldedNames", "MK", Kind::Found, {1}},
        LookupCase{"OtherExactKey", "Mk", Kind::Found, {0}},
        LookupCase{"FoldedKeyFitsBoth", "mK", Kind::Ambiguous, {0, 1}},
        LookupCase{"Symbol", "m3", Kind::Found, {0}},
        LookupCase{"SymbolInCapitals", "M3", Kind::Found, {0}},
        LookupCase{"SuperscriptDigit", "m³", Kind::Found, {0}},
        LookupCase{"CaptionWithoutDiacritics", "namorna mila", Kind::Found, {4}},
        LookupCase{"CaptionWithoutBlank", "NamornaMila", Kind::Found, {4}},
        LookupCase{"SymbolWithBlank", "n mi", Kind::Found, {4}},
        LookupCase{"LabelInsteadOfCaption", "Anglický Galón", Kind::Found, {2}},
        LookupCase{"CaptionWithoutItsPoint", "ang galon", Kind::Found, {2}},
        LookupCase{"OtherName", "liquid gallon", Kind::Found, {3}},
        LookupCase{"HintIsNotReadForSymbols", "zz", Kind::Unknown, {}},
        LookupCase{"HintIsNotReadForNames", "nautical mile", Kind::Unknown, {}},
        LookupCase{"DecomposedAccents", "na\u0301morna\u0301 mi\u0301la", Kind::Found, {4}},
        LookupCase{"DecomposedCapitals", "NA\u0301MORNA\u0301 MI\u0301LA", Kind::Found, {4}},
        LookupCase{"DecomposedWordIsOffered", "mi\u0301la", Kind::Unknown, {4}},
        LookupCase{"DecomposedCaron", "stupen\u030C", Kind::Found, {7}},
        LookupCase{"SignThatFoldsToNothing", "°", Kind::Found, {7}},
        LookupCase{"SignIsNotAPrefix", "°°", Kind::Unknown, {}},
        LookupCase{"SecondSymbol", "lq gal", Kind::Found, {3}},
        LookupCase{"SymbolOfTwoUnits", "x", Kind::Ambiguous, {1, 3}},
        LookupCase{"SecondName", "LIBRA", Kind::Found, {6}},
        LookupCase{"SymbolWithDegree", "°C", Kind::Found, {5}},
        LookupCase{"SymbolWithoutDegree", "c", Kind::Found, {5}},
        LookupCase{"WordOfTwoCaptions", "galon", Kind::Ambiguous, {2, 3}},
        LookupCase{"WordOfOneCaptionIsOnlyOffered", "mila", Kind::Unknown, {4}},
        LookupCase{"WordOfASymbolIsNotOffered", "mi", Kind::Unknown, {}},
        LookupCase{"PartOfAWordIsNothing", "galo", Kind::Unknown, {}},
        LookupCase{"Unknown", "yard", Kind::Unknown, {}},
        LookupCase{"NothingLeftAfterFolding", " . ", Kind::Unknown, {}},
        LookupCase{"Empty", "", Kind::Unknown, {}}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

struct FoldCase {
    const char* text;
    const char* folded;
};

class Folding : public testing::TestWithParam<FoldCase> {};

TEST_P(Folding, AsCompared) {
    EXPECT_EQ(foldedName(GetParam().text), GetParam().folded);
}

// Case, accents, points, brackets and the degree sign go, and a raised 2 becomes a plain one, so
// km²/h gives km2/h. Slashes, tabs, ß and bytes that are not valid UTF-8 stay. A combining mark
// goes only with a letter before it that it can join: after x, or in front of a, it is kept.
INSTANTIATE_TEST_SUITE_P(
    Core, Folding,
    testing::Values(
        FoldCase{"ÁáÄäČčĎďÉéĚěÍíĹĺĽľŇňÓóÔôÖö", "aaaaccddeeeeiillllnnoooooo"},
        FoldCase{"ŔŕŘřŠšŤťÚúŮůÜüÝýŽž", "rrrrssttuuuuuuyyzz"}, FoldCase{"kW.h", "kwh"},
        FoldCase{"(liter)", "liter"}, FoldCase{"°Ré", "re"}, FoldCase{"km²/h", "km2/h"},
        FoldCase{"kp/cm2", "kp/cm2"}, FoldCase{"a\tb", "a\tb"}, FoldCase{"\xff\xfe", "\xff\xfe"},
        FoldCase{"ß", "ß"},
        FoldCase{"a\u0301A\u0301a\u0308c\u030Cd\u030Ce\u030Ci\u0301l\u0301l\u030Cn\u030C",
                 "aaacdeilln"},
        FoldCase{"o\u0302o\u0308r\u0301r\u030Cs\u030Ct\u030Cu\u030Au\u0308y\u0301Z\u030C",
                 "oorrstuuyz"},
        FoldCase{"x\u0301", "x\u0301"}, FoldCase{"\u0301a", "\u0301a"}));

struct ComposeCase {
    const char* text;
    const char* composed;
};

class Composing : public testing::TestWithParam<ComposeCase> {};

TEST_P(Composing, WritesEachLetterAsOneCharacter) {
    EXPECT_EQ(composedLetters(GetParam().text), GetParam().composed);
}

// Unlike folding, composing keeps case and accents. D with an acute has no joined form here and
// stays two characters. One mark is taken per letter, so u with a ring and an acute becomes ů and
// keeps the acute. The lone byte 0xCC is the first half of such a mark in UTF-8 and must come back
// unchanged at the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Core, Composing,
    testing::Values(ComposeCase{"mi\u0301la", "míla"}, ComposeCase{"D\u0301", "D\u0301"},
                    ComposeCase{"L\u030Cad", "Ľad"}, ComposeCase{"u\u030A\u0301", "ů\u0301"},
                    ComposeCase{"míla", "míla"}, ComposeCase{"\xcc", "\xcc"}, ComposeCase{"", ""}));

// Builds a table holding just the names the quantity lookup is tested on; the empty braces give
// the other fields their default values.
QuantityTable quantity(std::string_view suffix, std::string_view windowName,
                       std::string_view caption, std::string_view englishName = {}) {
    QuantityTable table{};
    table.suffix = suffix;
    table.windowName = windowName;
    table.caption = caption;
    table.englishName = englishName;
    return table;
}

const QuantityTable length = quantity("D", "Dlzka", " Dĺžka", "length");
const QuantityTable pressure = quantity("TL", "Tlak", " Tlak");
const QuantityTable temperature = quantity("T", "Teplota", " Teplota");
const QuantityTable fuels = quantity("RO", "Rozne", " Rôzne");
// The suffix differs from temperature's only in case, so the two can be told apart only by an
// exact match made before folding.
const QuantityTable tee = quantity("t", "Tee", " Tee");
const QuantityTable* const quantities[] = {&length, &pressure, &temperature, &fuels, &tee};

struct QuantityCase {
    const char* typed;
    // Addresses are compared, so the result must point at the very tables above; a copy with equal
    // names would not match.
    std::vector<const QuantityTable*> found;
};

class QuantityNames : public testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityNames, SuffixOrName) {
    EXPECT_EQ(lookUpQuantity(quantities, GetParam().typed), GetParam().found);
}

// T and t each give one table because the suffix as written decides first; d matches no suffix
// exactly and folds to D's form. Empty input gives nothing, even though four of the tables have an
// empty English name that it would equal.
INSTANTIATE_TEST_SUITE_P(
    Core, QuantityNames,
    testing::Values(QuantityCase{"D", {&length}}, QuantityCase{"d", {&length}},
                    QuantityCase{"dlzka", {&length}}, QuantityCase{"Dĺžka", {&length}},
                    QuantityCase{"DĹŽKA", {&length}}, QuantityCase{"Length", {&length}},
                    QuantityCase{"tl", {&pressure}}, QuantityCase{"rozne", {&fuels}},
                    QuantityCase{"T", {&temperature}}, QuantityCase{"t", {&tee}},
                    QuantityCase{"tee", {&tee}}, QuantityCase{"x", {}}, QuantityCase{"", {}}));

// Two quantities that fold alike are both named, never one of them picked.
TEST(QuantityNames, AmbiguousFoldingNamesBoth) {
    // Shares just the window name with length, so the clash comes from that name alone.
    const QuantityTable other = quantity("X", "Dlzka", " Iná");
    const QuantityTable* const both[] = {&length, &other};
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(lookUpQuantity(both, "dlzka"), (std::vector<const QuantityTable*>{&length, &other}));
}

// Every name the tables give a unit finds that unit alone, in both groups of every window,
// and every window is found by its own names: a new unit whose name collides fails here.
TEST(UnitLookupInTheTables, EveryNameFindsItsUnit) {
    for (const QuantityTable* table : allQuantities()) {
        // Each group is looked up by itself, so a from unit and a to unit may share a name without
        // clashing.
        for (const std::span<const UnitEntry> group : {table->fromUnits, table->toUnits}) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                // The hint is left out of the names, since the lookup must not read it, as the
                // HintIsNotRead rows show.
                std::vector<std::string_view> names{group[i].key, group[i].caption,
                                                    group[i].labelText};
                names.insert(names.end(), group[i].names.begin(), group[i].names.end());
                names.insert(names.end(), group[i].symbols.begin(), group[i].symbols.end());
                for (const std::string_view name : names) {
                    const UnitMatch match = lookUpUnit(group, name);
                    EXPECT_EQ(match.kind, UnitMatch::Kind::Found) << table->suffix << " " << name;
                    // Found alone would not do: the index shows that the name leads back to its
                    // own unit. An expectation, not an assertion, lets one run list further
                    // collisions.
                    EXPECT_EQ(match.units, std::vector<std::size_t>{i})
                        << table->suffix << " " << name;
                }
            }
        }
        // The English name is not tried here; it can be empty, and empty text finds no quantity.
        for (const std::string_view name : {table->suffix, table->caption, table->windowName})
            EXPECT_EQ(lookUpQuantity(allQuantities(), name),
                      std::vector<const QuantityTable*>{table})
                << name;
    }
}

} // namespace
} // namespace zumetra
