// SPDX-License-Identifier: MIT
#include "cli/CliConversion.h"

#include "core/NumberText.h"
#include "core/Version.h"
#include "quantities/Quantities.h"
#include "support/ConversionFacts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zumetra {
namespace {

// Tests the command line at two levels: in-process, by calling functions such as
// answerBatchLine(), convert() and usageText(), and as a process, by running the built program
// through a shell and comparing exit status and text. Tables of named rows drive the parameterised
// suites. runCli() carries the process runs, except for one test that pipes printf into the
// program. Much of the expected text is put together from the quantity tables by keyList(),
// pairTargets() and suffixList(), so it follows the tables, while literal rows pin down numbers
// and wording.
struct BatchCase {
    const char* name;
    std::string line;
    std::string answer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BatchCase. Without it a failure would describe the parameter by its raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchLines : public testing::TestWithParam<BatchCase> {};

// The line goes in without a line end and no process is started, so a failure here lies in the
// answer itself, not in shell quoting or in reading the input.
TEST_P(BatchLines, AnswerAsTheWindowWould) {
    EXPECT_EQ(answerBatchLine(GetParam().line), GetParam().answer);
}

// A bad value answers !syntax, a value or result beyond a double !overflow, and unusable words
// !pair. 1e305 itself fits a double, but a kilometre is about 3281 feet, and 3.28e308 is past the
// limit of about 1.8e308. In the same way 1e308 Réaumur times 2.25 is too large in Fahrenheit. The
// row with "abc" shows that a pair not offered is reported ahead of a bad value. A tab after the
// target makes an empty value, hence !syntax; without that tab a field is missing, hence !pair.
INSTANTIATE_TEST_SUITE_P(
    Cli, BatchLines,
    testing::Values(BatchCase{"Syntax", "D\tMM\tPalec\t1,5", "!syntax"},
                    BatchCase{"EmptyValue", "D\tMM\tPalec\t", "!syntax"},
                    BatchCase{"TabInValue", "D\tMM\tPalec\t1\t2", "!syntax"},
                    BatchCase{"OverflowOfInput", "D\tMM\tPalec\t1e400", "!overflow"},
                    BatchCase{"OverflowOfProduct", "D\tKM\tStopa\t1e305", "!overflow"},
                    BatchCase{"OverflowOfFormula", "T\tReaumur\tFahrenheit\t1e308", "!overflow"},
                    BatchCase{"PairNotOffered", "D\tMM\tCM\tabc", "!pair"},
                    BatchCase{"UnknownQuantity", "X\tMM\tPalec\t1", "!pair"},
                    BatchCase{"UnknownUnit", "D\tmmm\tPalec\t1", "!pair"},
                    BatchCase{"Symbols", "D\tmm\tin\t1", "0.03937\t1  milimeter = 0.03937 palec"},
                    BatchCase{"QuantityByName", "dlzka\tmeter\tstopa\t2",
                              "6.56168\t2  meter = 6.56168 stopa"},
                    BatchCase{"AmbiguousUnit", "O\tgalon\tl\t1", "!pair"},
                    BatchCase{"WordOfOneUnit", "P\tpalec\tm2\t1", "!pair"},
                    BatchCase{"NumberAsTheWindowReadsIt", "D\tmm\tin\t 1e3",
                              "39.37\t 1e3  "
                              "milimeter = 39.37 palec"},
                    BatchCase{"TooFewFields", "D\tMM\tPalec", "!pair"},
                    BatchCase{"Empty", "", "!pair"},
                    BatchCase{"InvalidUtf8", "D\tMM\tPalec\t\xff\xfe", "!syntax"}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// The keys of a group's units, as the CLI lists them: "MM, CM, M".
std::string keyList(std::span<const UnitEntry> units) {
    std::string keys;
    // An empty result so far marks the first key, so the separator goes only between keys. An
    // empty span gives an empty string.
    for (const UnitEntry& unit : units)
        keys += (keys.empty() ? "" : ", ") + std::string(unit.key);
    return keys;
}

// The targets of the pairs of `from`, in group order.
std::string pairTargets(const QuantityTable& table, std::string_view from) {
    std::vector<UnitEntry> targets;
    // Filters the group's units instead of walking the pairs, so the result keeps the group's
    // order whatever order the pairs stand in.
    std::copy_if(table.toUnits.begin(), table.toUnits.end(), std::back_inserter(targets),
                 [&](const UnitEntry& target) {
                     return std::any_of(table.pairs.begin(), table.pairs.end(),
                                        [&](const PairFactor& pair) {
                                            // Keys are compared exactly, so `from` has to be a key
                                            // such as "MM". The symbol "mm" would match no pair
                                            // and give an empty string, which find() reports as
                                            // present in whatever text it searches.
                                            return pair.from == from && pair.to == target.key;
                                        });
                 });
    return keyList(targets);
}

TEST(CliConversion, PairProblemNamesThePermittedTargets) {
    // Both words are real units of D, so the failure concerns the pair alone and the value 1 plays
    // no part in it.
    const auto conversion = convert("D", "KM", "Palec", "1");
    ASSERT_FALSE(conversion.ok());
    EXPECT_EQ(conversion.error().kind, CliProblem::Kind::Pair);
    EXPECT_NE(conversion.error().text.find(pairTargets(lengthTable, "KM")), std::string::npos)
        << conversion.error().text;
}

// The factor printed for a pair is the one its conversion multiplies by: converting 1 gives the
// factor's six-decimal text, for every pair of every factor table.
TEST(CliConversion, FactorIsWhatTheConversionMultipliesBy) {
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        for (const PairFactor& pair : table->pairs) {
            // A pair with a formula prints text such as "(x - 32) * 0.555555 + 273", which
            // parseNumber() could not read as one factor.
            if (!pair.formula.empty())
                continue;
            // Names the table and pair in the failure message, since the same assertions run for
            // many pairs.
            SCOPED_TRACE(std::string(table->suffix) + ' ' + std::string(pair.from) + ' ' +
                         std::string(pair.to));
            const auto factor = pairFactorText(table->suffix, pair.from, pair.to);
            ASSERT_TRUE(factor.ok()) << factor.error().text;
            // Reads the printed factor back and formats it like a result. For Joule to KWh the
            // text is 2.77778E-7; converting 1 multiplies by the factor alone, so both sides must
            // come out with the same digits.
            const Result<double, ParseError> read = parseNumber(factor.value());
            ASSERT_TRUE(read.ok()) << factor.value();
            const auto conversion = convert(table->suffix, pair.from, pair.to, "1");
            ASSERT_TRUE(conversion.ok());
            EXPECT_EQ(conversion.value().result, formatResult(read.value())) << factor.value();
        }
    }
}

// Standard output and error together unless `streams` says otherwise.
int runCli(const std::string& arguments, std::string& output, const std::string& streams = "2>&1") {
    // A shell parses the whole line, so `arguments` may hold quotes, $(...) and redirections, and
    // anything meant literally has to be quoted by the caller. `streams` comes last and is applied
    // after redirections in `arguments`: with "--list > /dev/full" the default 2>&1 sends errors
    // to /dev/full as well.
    const std::string command = std::string(ZUMETRA_CLI) + " " + arguments + " " + streams;
    FILE* pipe = popen(command.c_str(), "r");
    // Lets a caller use one string for several runs without the texts adding up.
    output.clear();
    char buffer[4096];
    // Reads until fread() returns 0, so output longer than the buffer arrives whole and the
    // program is not left blocked on a full pipe when pclose() waits for it.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose() returns a wait status, not an exit code; WEXITSTATUS takes out the code that the
    // shell passes on from the program.
    return WEXITSTATUS(pclose(pipe));
}

// Quoted for the shell: the facts hold no single quote, and leading blanks must survive.
std::string quoted(const char* text) {
    return std::string("'") + text + "'";
}

std::string factArguments(const ConversionFact& fact) {
    // Only the value is quoted. The quantity and the units go in bare, so they must stay free of
    // blanks and of characters special to the shell.
    return std::string(fact.quantity) + " " + fact.from + " " + fact.to + " " + quoted(fact.input);
}

class ConversionFactCli : public testing::TestWithParam<ConversionFact> {};

// Runs the program twice for a fact, once for the bare result and once with --log, and wants the
// exact text with one line end and nothing on standard error, which runCli() would mix in.
TEST_P(ConversionFactCli, PrintsResultAndLogLine) {
    const ConversionFact& fact = GetParam();
    std::string output;
    EXPECT_EQ(runCli(factArguments(fact), output), 0);
    EXPECT_EQ(output, std::string(fact.result) + "\n");
    EXPECT_EQ(runCli("--log " + factArguments(fact), output), 0);
    EXPECT_EQ(output, std::string(fact.logLine) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Facts, ConversionFactCli, testing::ValuesIn(conversionFacts),
                         [](const testing::TestParamInfo<ConversionFact>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and wants them unique, so conversionFactName() has to give a
                             // different one for each fact.
                             return conversionFactName(info.param);
                         });

TEST(CliProcess, BatchAnswersEveryFactInOneRun) {
    // The process id keeps test processes that run at the same time from writing to one another's
    // file.
    const std::string path = testing::TempDir() + "zumetra-facts-" + std::to_string(getpid());
    std::string expected;
    {
        // The enclosing block closes the stream, and so flushes it, before the program opens the
        // file. Without it the last lines could still sit in the buffer.
        std::ofstream lines(path, std::ios::binary);
        for (const ConversionFact& fact : conversionFacts) {
            // The value needs no quoting here, as the lines reach the program through a file and
            // the shell never sees them.
            lines << fact.quantity << '\t' << fact.from << '\t' << fact.to << '\t' << fact.input
                  << '\n';
            // A batch answer is the bare result, a tab and the log line, which are the two texts
            // ConversionFactCli checks in separate runs.
            expected.append(fact.result).append("\t").append(fact.logLine).append("\n");
        }
    }
    std::string output;
    // The path stands unquoted in the shell command, so the temporary directory must have no
    // blanks in its name. The checks are EXPECT and not ASSERT so that the file is removed even
    // after a mismatch.
    EXPECT_EQ(runCli("--batch < " + path, output), 0);
    EXPECT_EQ(output, expected);
    std::remove(path.c_str());
}

// One run of the program with its full answer. `arguments` is text for the shell, so a row may
// quote a value or build bytes with $(printf ...).
struct ProcessCase {
    const char* name;
    std::string arguments;
    // In the rows 0 is success, 1 a value that is no number or overflows, and 2 words or options
    // the program cannot use.
    int exitCode;
    std::string output; // standard output and error together
};

void PrintTo(const ProcessCase& c, std::ostream* os) {
    *os << c.name;
}

class CliAnswers : public testing::TestWithParam<ProcessCase> {};

TEST_P(CliAnswers, ExitCodeAndText) {
    std::string output;
    EXPECT_EQ(runCli(GetParam().arguments, output), GetParam().exitCode);
    EXPECT_EQ(output, GetParam().output);
}

// Follows messages about options and about missing or extra operands. Messages about an unknown
// unit or quantity list the choices instead and go without it.
const std::string tryHelp = "Try 'zumetra-cli --help' for more information.\n";

// Every suffix in button order: "D, P, O".
std::string suffixList() {
    std::string suffixes;
    for (const QuantityTable* table : quantitiesInButtonOrder())
        suffixes += (suffixes.empty() ? "" : ", ") + std::string(table->suffix);
    return suffixes;
}

// Built from the tables, so a new quantity needs no edit here. Conversion, --list and --factor all
// have to refuse an unknown quantity in these same words.
const std::string unknownX =
    "zumetra-cli: unknown quantity \"X\"; quantities: " + suffixList() + "\n";

// What the tables offer instead of a pair, a unit or a quantity they do not hold.
const std::string mmNotToCm = "zumetra-cli: D: MM does not convert to \"CM\"; it converts to: " +
                              pairTargets(lengthTable, "MM") + "\n";
// The message quotes the word as typed but names the quantity by its suffix, even in the row that
// types "dlzka" for D.
const std::string unknownMmm =
    "zumetra-cli: unknown unit \"mmm\" in D; units: " + keyList(lengthTable.fromUnits) + "\n";
const std::string unknownXInT =
    "zumetra-cli: unknown unit \"x\" in T; units: " + keyList(temperatureTable.fromUnits) + "\n";
// Expected when the quantity is left out and no single one holds both units: mm belongs to D and
// kg to H.
const std::string noQuantityOfMmAndKg =
    "zumetra-cli: no quantity has units \"mm\" and \"kg\"; quantities: " + suffixList() + "\n";

// Rows with printf build raw bytes in the shell: \033 becomes the escape character, which the
// message must show as \e and not send to the terminal. The bytes \302\233 are well-formed UTF-8
// for the control character U+009B, yet they must appear escaped just like the stray \377. "1 "
// fails for its trailing blank, since blanks may only lead. Compare "--all D KM 1e400" and "--all
// D mmm 1": a bad value exits with 1, an unknown unit with 2. The row "H t kg 1" shows the source
// named by its key, Tona, and the target as typed.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliAnswers,
    testing::Values(
        ProcessCase{"NotANumber", "D MM Palec '1 '", 1,
                    "zumetra-cli: not a number: \"1 \"\nUse a decimal point, no thousands "
                    "separator, blanks only before it: -1234.5\n"},
        ProcessCase{"ThousandsSeparator", "D mm in 1,000", 1,
                    "zumetra-cli: not a number: \"1,000\"\n" + std::string(numberRule) + "\n"},
        ProcessCase{"EscapeSequenceShownEscaped", "D mm in \"$(printf '1\\033[2J')\"", 1,
                    "zumetra-cli: not a number: \"1\\e[2J\"\n" + std::string(numberRule) + "\n"},
        ProcessCase{"InvalidBytesShownEscaped", "D \"$(printf 'm\\377\\302\\233')\" in 1", 2,
                    "zumetra-cli: unknown unit \"m\\377\\302\\233\" in D; units: " +
                        keyList(lengthTable.fromUnits) + "\n"},
        ProcessCase{"ControlInAnOptionShownEscaped", "\"$(printf -- '--x\\r')\"", 2,
                    "zumetra-cli: unrecognized option '--x\\r'\n" + tryHelp},
        ProcessCase{"Overflow", "D MM Palec 1e400", 1, "Floating point overflow.\n"},
        ProcessCase{"PairNotOffered", "D MM CM 1", 2, mmNotToCm},
        ProcessCase{"UnknownUnit", "dlzka mmm Palec 1", 2, unknownMmm},
        ProcessCase{"AmbiguousName", "O galon l 1", 2,
                    "zumetra-cli: \"galon\" fits more than one unit of O: AngGalon (anglický "
                    "galón), AmGalon (americký galón)\n"},
        ProcessCase{"AmbiguousTarget", "H g karat 1", 2,
                    "zumetra-cli: \"karat\" fits more than one unit of H: AngKarat (anglický "
                    "karát), MKarat (metrický karát)\n"},
        ProcessCase{"WordOfOneUnitIsOnlyOffered", "P palec m2 1", 2,
                    "zumetra-cli: unknown unit \"palec\" in P; did you mean Palecs (palec "
                    "štvorcový)?\n"},
        ProcessCase{"PairNotOfferedNamesTheKey", "H t kg 1", 2,
                    "zumetra-cli: H: Tona does not convert to \"kg\"; it converts to: Funt, "
                    "AngTona, AmTona\n"},
        ProcessCase{"UnitsOfNoQuantity", "mm kg 1", 2, noQuantityOfMmAndKg},
        ProcessCase{"MissingValueAfterUnits", "dlzka mm in", 2,
                    "zumetra-cli: missing VALUE\n" + tryHelp},
        ProcessCase{"TargetsOfAnUnknownUnit", "--list T x", 2, unknownXInT},
        ProcessCase{"ExtraOperandOfTargets", "--list D MM x", 2,
                    "zumetra-cli: extra operand 'x'\n" + tryHelp},
        ProcessCase{"UnknownQuantity", "X MM Palec 1", 2, unknownX},
        ProcessCase{"UnknownQuantityToList", "--list X", 2, unknownX},
        ProcessCase{"Version", "--version", 0,
                    std::string("zumetra-cli ") + zumetra::version + '\n'},
        ProcessCase{"NoArguments", "", 2,
                    "zumetra-cli: missing QUANTITY FROM TO VALUE\n" + tryHelp},
        ProcessCase{"MissingOperands", "D MM", 2, "zumetra-cli: missing TO VALUE\n" + tryHelp},
        ProcessCase{"MissingValueOfLogLine", "--log D MM Palec", 2,
                    "zumetra-cli: missing VALUE\n" + tryHelp},
        ProcessCase{"ExtraOperand", "D MM Palec 1 2", 2,
                    "zumetra-cli: extra operand '2'\n" + tryHelp},
        ProcessCase{"ExtraOperandOfBatch", "--batch D", 2,
                    "zumetra-cli: extra operand 'D'\n" + tryHelp},
        ProcessCase{"UnknownOption", "--verbose D MM Palec 1", 2,
                    "zumetra-cli: unrecognized option '--verbose'\n" + tryHelp},
        ProcessCase{"ValueAfterDoubleDash", "-- D MM Palec -1", 0, "-0.03937\n"},
        ProcessCase{"AllTargetsWithoutTheQuantity", "--all mm 1", 0,
                    "1  milimeter = 0.03937 palec\n1  milimeter = 0.003281 stopa\n"
                    "1  milimeter = 0.001094 yard\n"},
        ProcessCase{"AllTargetsOfAValueBeyondADouble", "--all D KM 1e400", 1,
                    "Floating point overflow.\n"},
        ProcessCase{"AllTargetsOfNotANumber", "--all D KM 1,5", 1,
                    "zumetra-cli: not a number: \"1,5\"\n" + std::string(numberRule) + "\n"},
        ProcessCase{"AllTargetsOfAUnitOfSeveralQuantities", "--all k 1", 2,
                    "zumetra-cli: \"k\" is a unit of more than one quantity: H, T, V; name the "
                    "quantity first\n"},
        ProcessCase{"AllTargetsOfAnUnknownUnit", "--all D mmm 1", 2, unknownMmm},
        ProcessCase{"AllTargetsMissingTheValue", "--all D MM", 2,
                    "zumetra-cli: missing VALUE\n" + tryHelp},
        ProcessCase{"AllTargetsExtraOperand", "--all D MM 1 2", 2,
                    "zumetra-cli: extra operand '2'\n" + tryHelp},
        ProcessCase{"FactorHiddenBySixDecimals", "--factor E Joule KWh", 0, "2.77778E-7\n"},
        ProcessCase{"FactorByNames", "--factor dlzka mm in", 0, "0.03937\n"},
        ProcessCase{"FactorOfAFormula", "--factor T Fahrenheit Kelvin", 0,
                    "(x - 32) * 0.555555 + 273\n"},
        ProcessCase{"FactorOfAMediumsDirection", "--factor RO NM TMK", 0, "1.219\n"},
        ProcessCase{"FactorOfAPairNotOffered", "--factor D MM CM", 2, mmNotToCm},
        ProcessCase{"FactorOfAnUnknownQuantity", "--factor X MM Palec", 2, unknownX},
        ProcessCase{"FactorWithoutTarget", "--factor D MM", 2,
                    "zumetra-cli: missing TO\n" + tryHelp},
        ProcessCase{"FactorWithAValue", "--factor D MM Palec 1", 2,
                    "zumetra-cli: extra operand '1'\n" + tryHelp}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return std::string(info.param.name); });

// Two command lines that must give the same answer, one with words a person might type and one
// with the exact keys. Both are text for the shell, so captions of two words need quotes.
struct TypedCase {
    const char* name;
    std::string typed; // as a shell gets them
    std::string keys;  // the same conversion by the exact keys
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitsAsTyped : public testing::TestWithParam<TypedCase> {};

TEST_P(UnitsAsTyped, ConvertAsTheKeysDo) {
    std::string byKeys;
    // Stops when the run by keys fails, as there is then no answer to compare the typed words
    // with.
    ASSERT_EQ(runCli(GetParam().keys, byKeys), 0) << byKeys;
    std::string typed;
    EXPECT_EQ(runCli(GetParam().typed, typed), 0) << typed;
    EXPECT_EQ(typed, byKeys);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UnitsAsTyped,
    testing::Values(
        TypedCase{"Symbols", "D mm in 1", "D MM Palec 1"},
        TypedCase{"SymbolsInCapitals", "D MM IN 1", "D MM Palec 1"},
        TypedCase{"QuantityByName", "dlzka meter stopa 1", "D M Stopa 1"},
        TypedCase{"QuantityByCaption", "Dĺžka Meter Stopa 1", "D M Stopa 1"},
        TypedCase{"QuantityInEnglish", "length ft m 1", "D Stopa M 1"},
        TypedCase{"SmallSuffix", "tl bar atm 1", "TL Bar Atm 1"},
        TypedCase{"WithoutDiacritics", "D mila km 1", "D Mila KM 1"},
        TypedCase{"CaptionOfTwoWords", "D 'namorna mila' km 1", "D NMila KM 1"},
        TypedCase{"CaptionWithDiacritics", "D 'Námorná míla' KM 1", "D NMila KM 1"},
        TypedCase{"CaptionWithDecomposedAccents", "D 'Na\u0301morna\u0301 mi\u0301la' KM 1",
                  "D NMila KM 1"},
        TypedCase{"QuantityWithDecomposedAccents", "'Dl\u0301z\u030Cka' mm in 1", "D MM Palec 1"},
        TypedCase{"SymbolWithSlash", "TL kp/cm2 atm 1", "TL Kpcm Atm 1"},
        TypedCase{"SymbolWithoutItsPoint", "E kWh kpm 1", "E KWh Kpme 1"},
        TypedCase{"SecondSymbolOfTheHint", "O l gal 1", "O DMk AngGalon 1"},
        TypedCase{"SecondNameOfTheHint", "H libra kg 1", "H Funt KG 1"},
        TypedCase{"EnglishNameOfTheHint", "D inch foot 12", "D Palec Stopa 12"},
        TypedCase{"LabelInsteadOfCaption", "O 'anglicky galon' l 1", "O AngGalon DMk 1"},
        TypedCase{"CelsiusWithoutCapital", "T celzius kelvin 100", "T Celzius Kelvin 100"},
        TypedCase{"DegreeSigns", "T °C °F 100", "T Celzius Fahrenheit 100"},
        TypedCase{"KelvinSymbol", "T K °C 0", "T Kelvin Celzius 0"},
        TypedCase{"ReaumurWithItsAccent", "T Réaumur Celzius 80", "T Reaumur Celzius 80"},
        TypedCase{"ReaumurWithout", "T reaumur celzius 80", "T Reaumur Celzius 80"},
        TypedCase{"FuelByKeyInAnyCase", "RO nm lkg 1", "RO NM LKg 1"},
        TypedCase{"SpeedSymbol", "R mph km/h 60", "R MilaH KMH 60"},
        TypedCase{"QuantityLeftOut", "mm in 1", "D MM Palec 1"},
        TypedCase{"QuantityLeftOutOfALogLine", "--log kg lb 2", "--log H KG Funt 2"},
        TypedCase{"ValueAfterDoubleDashWithoutQuantity", "-- mm in -1", "-- D MM Palec -1"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// The volume window relabels one default target ("liter" without "(liter)" in the log), so it
// shows whether every line of --all is the one --log prints for its pair, in the window's order.
TEST(CliProcess, AllTargetsGiveTheLogLinesOfEachPair) {
    // Must be the table of the suffix "O" written into the commands below; changing one means
    // changing the other.
    const QuantityTable& table = volumeTable;
    for (const UnitEntry& from : table.fromUnits) {
        // Stays empty when the unit has no default target. The first --log command would then lack
        // its target and fail the ASSERT, so each unit of this table needs an entry.
        std::string_view defaultTarget;
        for (const DefaultTarget& entry : table.defaultTargets) {
            if (entry.from == from.key)
                defaultTarget = entry.to;
        }
        // The default target comes first and the others follow in group order, which is the order
        // --all has to print.
        std::vector<std::string> targets{std::string(defaultTarget)};
        for (const UnitEntry& target : table.toUnits) {
            const bool paired =
                std::any_of(table.pairs.begin(), table.pairs.end(), [&](const PairFactor& pair) {
                    return pair.from == from.key && pair.to == target.key;
                });
            // The default target is already at the front; without the second condition its line
            // would be expected twice.
            if (paired && target.key != defaultTarget)
                targets.emplace_back(target.key);
        }
        std::string expected;
        for (const std::string& target : targets) {
            std::string line;
            // The quotes keep the leading blank of the value, so the comparison also covers how
            // both options repeat a value as typed.
            ASSERT_EQ(runCli("--log O " + std::string(from.key) + " " + target + " ' 2.5e1'", line),
                      0);
            expected += line;
        }
        std::string all;
        EXPECT_EQ(runCli("--all O " + std::string(from.key) + " ' 2.5e1'", all), 0);
        EXPECT_EQ(all, expected) << from.key;
    }
}

// A target whose result overflows has no line; standard error names it.
TEST(CliProcess, AllTargetsButThoseThatOverflow) {
    std::string lines;
    // Réaumur times 1.25 gives 1.25e308, which still fits a double, while times 2.25 does not. The
    // two good lines are printed and the status is 1 all the same. The 273 added for Kelvin is
    // lost in rounding at this size, so both lines show the same number.
    EXPECT_EQ(runCli("--all T Reaumur 1e308", lines, "2>/dev/null"), 1);
    EXPECT_EQ(lines, "1e308  Réaumur =  1.3E+0308 Celzius\n1e308  Réaumur =  1.3E+0308 Kelvin\n");
    std::string errors;
    // The order matters: standard error is first pointed at the pipe, then standard output is
    // thrown away. The other way round both would be lost.
    EXPECT_EQ(runCli("--all T Reaumur 1e308", errors, "2>&1 >/dev/null"), 1);
    EXPECT_EQ(errors, "zumetra-cli: Fahrenheit: Floating point overflow.\n");
}

// One row written out, so that the comparison above cannot pass on two equal wrong answers.
TEST(CliProcess, SymbolsGiveTheKeysResult) {
    std::string output;
    EXPECT_EQ(runCli("D mm in 25.4", output), 0);
    // 25.4 times the six-decimal factor 0.03937 is 0.999998, not 1, so this also shows that the
    // rounded factor is the one in use.
    EXPECT_EQ(output, "0.999998\n");
}

// The targets of a unit as typed, one a line in group order: key, caption and symbol.
TEST(CliProcess, ListsTheTargetsOfOneUnit) {
    std::string output;
    EXPECT_EQ(runCli("--list D mm", output), 0);
    std::istringstream lines(output);
    std::string keys;
    for (std::string line; std::getline(lines, line);) {
        // Two tabs make three fields. The key is the part before the first tab, and the keys are
        // joined just as keyList() joins them so that the texts can be compared.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
        keys += (keys.empty() ? "" : ", ") + line.substr(0, line.find('\t'));
    }
    // The command types the symbol "mm", while pairTargets() needs the key "MM".
    EXPECT_EQ(keys, pairTargets(lengthTable, "MM"));
    EXPECT_NE(output.find("Palec\tpalec\tin\n"), std::string::npos) << output;
}

TEST(CliProcess, HelpGoesToStandardOutput) {
    std::string output;
    EXPECT_EQ(runCli("--help 2>/dev/null", output), 0);
    EXPECT_EQ(output, usageText());
}

TEST(CliProcess, ListsTheQuantitiesInButtonOrder) {
    std::string output;
    EXPECT_EQ(runCli("--list", output), 0);
    // Table captions start with a character that --list leaves out, which is why substr(1) is used
    // below. The caption must not be empty, or substr() would throw.
    std::string expected;
    for (const QuantityTable* table : quantitiesInButtonOrder())
        expected +=
            std::string(table->suffix) + "\t" + std::string(table->caption.substr(1)) + "\n";
    EXPECT_EQ(output, expected);
    // Holds the first line to literal text, so that the comparison does not rest on the tables
    // alone.
    EXPECT_EQ(output.substr(0, output.find('\n')), "D\tDĺžka");
}

TEST(CliProcess, BatchAnswersEveryLineAndKeepsGoing) {
    std::string output;
    // No input is a valid batch: no answers and status 0.
    EXPECT_EQ(runCli("--batch < /dev/null", output), 0);
    EXPECT_EQ(output, "");
    // The second line cannot be answered and the third ends in a carriage return and a line feed.
    // Expected are !pair in its place, a normal third answer of 2 * 0.03937 = 0.07874, and status
    // 0 in spite of the bad line.
    const std::string lines =
        "printf 'D\\tMM\\tPalec\\t1\\nnonsense\\nD\\tMM\\tPalec\\t2\\r\\n' | ";
    // Built here because runCli() puts the program first, while this command needs printf in front
    // of it. A pipeline's status is that of its last command, so the status checked is the
    // program's.
    const std::string command = lines + ZUMETRA_CLI + " --batch";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // One read is enough: fread() goes on until the buffer is full or the output ends, and the
    // three answers are far shorter than 4096 bytes.
    output.assign(buffer, fread(buffer, 1, sizeof buffer, pipe));
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    EXPECT_EQ(output, "0.03937\t1  milimeter = 0.03937 palec\n!pair\n0.07874\t2  milimeter = "
                      "0.07874 palec\n");
}

// The usage text names every quantity in button order, in lines that fit a terminal.
TEST(CliUsage, NamesEveryQuantityInButtonOrder) {
    const std::string usage = usageText();
    const std::string opening = "QUANTITY is a window suffix: ";
    const std::size_t start = usage.find(opening);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = usage.find(").\n", start);
    ASSERT_NE(end, std::string::npos);
    // Cuts from the opening words to the full stop: `end` points at the closing bracket, so adding
    // 2 takes in the bracket and the stop but not the line end.
    std::istringstream lines(usage.substr(start, end + 2 - start));
    std::string sentence;
    for (std::string line; std::getline(lines, line);) {
        // Counts characters, not bytes, by passing over UTF-8 continuation bytes, whose top bits
        // are 10. "Dĺžka" has 7 bytes but counts as 5.
        const auto characters = std::count_if(line.begin(), line.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        });
        EXPECT_LT(characters, 80) << line;
        // Undoes the wrapping by joining the lines with one blank, so the comparison does not
        // depend on where lines break.
        sentence += (sentence.empty() ? "" : " ") + line;
    }
    std::string expected = opening;
    for (const QuantityTable* table : quantitiesInButtonOrder())
        expected += std::string(table->suffix) + " (" + quantityName(*table) + "), ";
    // Turns the separator after the last quantity into the full stop that ends the sentence.
    expected.replace(expected.size() - 2, 2, ".");
    EXPECT_EQ(sentence, expected);
}

// The man page as the build fills it in: every quantity in button order, and every option the
// usage text offers.
TEST(CliUsage, ManPageNamesEveryQuantityAndOption) {
    std::ifstream file(ZUMETRA_MAN_PAGE);
    ASSERT_TRUE(file.is_open());
    // The extra brackets around the first iterator keep the compiler from reading this as a
    // function declaration.
    const std::string page((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::string expected = "is a window suffix:\n";
    const auto quantities = quantitiesInButtonOrder();
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        // The suffix stands on a bold macro line and the name in brackets on the next. Commas
        // separate the entries and the last one ends in a full stop, so order and completeness are
        // checked in one search.
        expected += ".B " + std::string(quantities[i]->suffix) + "\n(" +
                    quantityName(*quantities[i]) + (i + 1 < quantities.size() ? "),\n" : ").\n");
    }
    expected += ".PP\n";
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
    const std::string usage = usageText();
    for (std::size_t at = usage.find(" --"); at != std::string::npos;
         at = usage.find(" --", at + 1)) {
        // `at` is the blank before the dashes, so the option starts at at + 1 and runs to the next
        // blank or line end. In " --log X" the end is at 6, which gives 6 - 0 - 1 = 5 characters,
        // "--log".
        const std::string option =
            usage.substr(at + 1, usage.find_first_of(" \n", at + 1) - at - 1);
        // Skips a bare "--", which ends the options and is not one itself.
        if (option.size() <= 2)
            continue;
        // The page writes the two leading dashes as \-\-, so they are replaced before the search
        // and the rest of the name is looked up unchanged.
        EXPECT_NE(page.find(".B \\-\\-" + option.substr(2)), std::string::npos) << option;
    }
}

// The exit statuses the page lists are the ones the program gives: done, not a number, a usage
// error, output that cannot be written.
TEST(CliUsage, ManPageListsTheExitStatuses) {
    std::ifstream file(ZUMETRA_MAN_PAGE);
    ASSERT_TRUE(file.is_open());
    const std::string page((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t start = page.find(".SH EXIT STATUS\n");
    ASSERT_NE(start, std::string::npos);
    // Ends at the next section heading. If this is the last section, find() gives npos and
    // substr() takes the rest of the page.
    const std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
    std::set<int> stated;
    // The search text is 7 characters long, so at + 7 is where the number starts. stoi() reads its
    // digits and throws if an entry begins with anything else.
    for (std::size_t at = section.find(".TP\n.B "); at != std::string::npos;
         at = section.find(".TP\n.B ", at + 1))
        stated.insert(std::stoi(section.substr(at + 7)));

    // Sets drop repeats, so two commands may give the same status. The equality works both ways: a
    // status listed but not produced here fails as well as one produced but not listed.
    std::set<int> given;
    std::string output;
    for (const char* arguments :
         {"D MM Palec 1", "D MM Palec x", "D MM", "O galon l 1", "--list > /dev/full", "--version"})
        given.insert(runCli(arguments, output));
    EXPECT_EQ(stated, given);
}

struct CapitalCase {
    const char* caption;
    const char* name;
};

class QuantityNames : public testing::TestWithParam<CapitalCase> {};

// A caption may start with any Slovak capital; the name starts with its small letter.
TEST_P(QuantityNames, StartWithASmallLetter) {
    // Only the caption is filled in, so the name has to come from the caption alone.
    QuantityTable table{};
    table.caption = GetParam().caption;
    EXPECT_EQ(quantityName(table), GetParam().name);
}

// The leading blank of a caption must vanish from the name. Most of these capitals take two bytes
// in UTF-8, so lowering a single byte would not do. One-letter captions check that nothing need
// follow, and the last row that a small letter stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cli, QuantityNames,
    testing::Values(CapitalCase{" Dĺžka", "dĺžka"}, CapitalCase{" Čas", "čas"},
                    CapitalCase{" Ťah", "ťah"}, CapitalCase{" Ľad", "ľad"},
                    CapitalCase{" Ďalšie", "ďalšie"}, CapitalCase{" Žiarenie", "žiarenie"},
                    CapitalCase{" Šírka", "šírka"}, CapitalCase{" Ňufák", "ňufák"},
                    CapitalCase{" Ŕ", "ŕ"}, CapitalCase{" Ĺ", "ĺ"}, CapitalCase{" Ústie", "ústie"},
                    CapitalCase{" Ýb", "ýb"}, CapitalCase{" Ó", "ó"}, CapitalCase{" Ôsmy", "ôsmy"},
                    CapitalCase{" Ä", "ä"}, CapitalCase{" Éter", "éter"}, CapitalCase{" Íl", "íl"},
                    CapitalCase{" Rôzne", "rôzne"}, CapitalCase{" čas", "čas"}));

} // namespace
} // namespace zumetra
