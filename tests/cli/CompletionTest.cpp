// SPDX-License-Identifier: MIT
// The packaged bash completions, sourced into a real bash and asked as bash asks them: the
// words of the command line in COMP_WORDS, the one being completed in COMP_CWORD.
#include "cli/Completion.h"

#include "quantities/Quantities.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Single quotes for the shell, a single quote in the word closed and escaped.
std::string quoted(const std::string& word) {
    // Between single quotes a shell takes every character as it stands except the quote itself, so
    // a quote becomes '\'': close, an escaped quote, open again. it's turns into 'it'\''s', and an
    // empty word into '', which still counts as one argument.
    std::string text = "'";
    for (const char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The completions offered for the last word, one per line, from the folder `directory`.
std::string complete(const char* script, const char* function, std::vector<std::string> words,
                     const std::string& directory = ".") {
    // Two shells read this line. The one popen starts undoes the quoting; the inner bash then gets
    // the script as $0 and the words as $@. The last word is the one completed: for the program,
    // "D" and "", $# is 3 and COMP_CWORD 2. --norc and --noprofile keep the user's own startup
    // files from changing the answer.
    std::string command = "cd " + quoted(directory) + " && bash --norc --noprofile -c '. \"$0\"; " +
                          "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); " + function +
                          "; for word in \"${COMPREPLY[@]}\"; do echo \"$word\"; done' " +
                          quoted(script);
    for (const std::string& word : words)
        command += " " + quoted(word);
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // The buffer has no terminating zero, so n bytes are appended. Reading goes on to the end of
    // the output before pclose, or a script with much to say could be cut off while still writing.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // The status is that of the inner bash, whose last command is the loop over COMPREPLY; an
    // empty COMPREPLY gives 0. A failed cd skips bash and shows up here, with the whole command
    // printed.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << command;
    return output;
}

// Bash lists files in the order the folder gives them and sorts them only to show them.
std::string sortedLines(const std::string& text) {
    // The order is by byte value, so capitals come before small letters: TLAK.TXT before
    // dlzka.txt. Each line comes back with a newline, even a last one that had none.
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line + "\n";
    return sorted;
}

// `offered` is the exact output: one line per completion, each ended by a newline, in the order
// given. Empty means that nothing may be offered.
struct CompletionCase {
    const char* name;
    std::vector<std::string> words; // after the program, the last one being completed
    std::string offered;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// bytes of the struct.
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class CliCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(CliCompletion, OffersWhatTheProgramTakesThere) {
    // COMP_WORDS[0] is the program itself, as in a real command line, so the cases list only what
    // follows it.
    std::vector<std::string> words{ZUMETRA_CLI};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    EXPECT_EQ(complete(ZUMETRA_CLI_COMPLETION, "_zumetra_cli", words), GetParam().offered);
}

using zumetra::lengthTable;

// The keys of `units`, one a line.
std::string keyLines(std::span<const zumetra::UnitEntry> units) {
    // The newline after each key matches what echo writes in complete(), so the two texts can be
    // compared directly.
    std::string lines;
    for (const zumetra::UnitEntry& unit : units)
        lines += std::string(unit.key) + "\n";
    return lines;
}

// What the tables hold: every suffix, every length unit, the targets of milimeter, every
// direction of the fuels window.
const std::string quantities = [] {
    // The order is part of the expectation: the suffixes must be offered in button order, as the
    // output is compared unsorted.
    std::string lines;
    for (const zumetra::QuantityTable* table : zumetra::quantitiesInButtonOrder())
        lines += std::string(table->suffix) + "\n";
    return lines;
}();
const std::string lengthUnits = keyLines(lengthTable.fromUnits);
// The keys of the targets of the length unit `from`, one a line in group order.
std::string lengthTargets(std::string_view from) {
    // Walking toUnits rather than the pairs gives the targets in the order of the group and lists
    // none twice for having several pairs. A `from` that no pair has gives an empty text.
    std::vector<zumetra::UnitEntry> targets;
    std::copy_if(lengthTable.toUnits.begin(), lengthTable.toUnits.end(),
                 std::back_inserter(targets), [&](const zumetra::UnitEntry& target) {
                     return std::any_of(lengthTable.pairs.begin(), lengthTable.pairs.end(),
                                        [&](const zumetra::PairFactor& pair) {
                                            return pair.from == from && pair.to == target.key;
                                        });
                 });
    return keyLines(targets);
}
const std::string milimeterTargets = lengthTargets("MM");
const std::string nauticalMileTargets = lengthTargets("NMila");
// No filter by pairs here: after the fuel NM every entry of toUnits is expected.
const std::string fuelDirections = keyLines(zumetra::fuelsTable.toUnits);

INSTANTIATE_TEST_SUITE_P(
    Cli, CliCompletion,
    testing::Values(
        CompletionCase{"Quantities", {""}, quantities},
        CompletionCase{"QuantitiesInAnyCase", {"t"}, "T\nTL\n"},
        CompletionCase{"Options", {"--l"}, "--log\n--list\n"},
        CompletionCase{"OptionToConvertToAll", {"--a"}, "--all\n"},
        CompletionCase{"QuantityByNameWithDiacritics", {"dĺ"}, "dĺžka\n"},
        CompletionCase{"QuantityByNameWithout", {"DL"}, "dĺžka\n"},
        CompletionCase{"UnitWithAnEscapedBlank", {"D", "n\\ mí"}, "NMila\n"},
        CompletionCase{"UnitInAnOpenQuote", {"D", "\"námorná mí"}, "námorná míla\n"},
        CompletionCase{"UnitInCapitalsWithoutDiacritics", {"D", "NAMORNA\\ M"}, "námorná míla\n"},
        CompletionCase{
            "UnitWithDecomposedAccents", {"D", "na\u0301morna\u0301\\ m"}, "námorná míla\n"},
        CompletionCase{
            "TargetsAfterADoubleQuotedUnit", {"D", "\"námorná míla\"", ""}, nauticalMileTargets},
        CompletionCase{"TargetsAfterASingleQuotedSymbol", {"D", "'n mi'", ""}, nauticalMileTargets},
        CompletionCase{"TargetsAfterAUnitWithoutItsQuantity", {"mm", ""}, milimeterTargets},
        CompletionCase{"TargetAfterAUnitWithoutItsQuantity", {"mm", "st"}, "Stopa\n"},
        CompletionCase{"NothingForTheValueWithoutAQuantity", {"mm", "in", ""}, ""},
        CompletionCase{"UnitsToConvertToAll", {"--all", "D", ""}, lengthUnits},
        CompletionCase{"NothingForTheValueOfAll", {"--all", "mm", ""}, ""},
        CompletionCase{"UnitsOfTheQuantity", {"D", ""}, lengthUnits},
        CompletionCase{"UnitsInAnyCase", {"D", "m"}, "MM\nM\nMila\n"},
        CompletionCase{"UnitsOfAQuantityByName", {"teplota", "K"}, "Kelvin\n"},
        CompletionCase{"TargetsOfTheUnit", {"D", "MM", ""}, milimeterTargets},
        CompletionCase{"TargetsOfAUnitBySymbol", {"D", "mm", "s"}, "Stopa\n"},
        CompletionCase{"TargetsOfAFuel", {"RO", "NM", ""}, fuelDirections},
        CompletionCase{"TargetsOfALogLine", {"--log", "D", "MM", ""}, milimeterTargets},
        CompletionCase{"AfterDoubleDash", {"--", "T", "Celzius", "F"}, "Fahrenheit\n"},
        CompletionCase{"NothingForTheValue", {"D", "MM", "Palec", ""}, ""},
        CompletionCase{"NothingForAnUnknownQuantity", {"X", ""}, ""},
        CompletionCase{"NothingForAnAmbiguousUnit", {"O", "galon", ""}, ""},
        CompletionCase{"QuantitiesToList", {"--list", ""}, quantities},
        CompletionCase{"UnitsToList", {"--list", "TL", "b"}, "Bar\n"},
        CompletionCase{"NothingAfterAUnitToList", {"--list", "D", "MM", ""}, ""},
        CompletionCase{"TargetsOfAFactor", {"--factor", "D", "MM", ""}, milimeterTargets},
        CompletionCase{"NothingAfterAUnitWithoutTheQuantityOfAFactor", {"--factor", "mm", ""}, ""},
        CompletionCase{"NothingAfterBatch", {"--batch", ""}, ""}),
    [](const testing::TestParamInfo<CompletionCase>& info) {
        // GoogleTest takes only letters, digits and underscores here, and no name twice in the
        // suite.
        return std::string(info.param.name);
    });

struct UnquotingCase {
    const char* word; // as bash holds it
    const char* text; // as the program would get it
};

class ShellWords : public testing::TestWithParam<UnquotingCase> {};

TEST_P(ShellWords, LoseQuotesAndBackslashesOnly) {
    // The function is called directly, with no shell between, so the case's text is exactly what
    // it gets.
    EXPECT_EQ(zumetra::unquotedWord(GetParam().word), GetParam().text);
}

// Between double quotes a backslash goes only where it escapes something: "a\b\"c\$" becomes
// a\b"c$, keeping the one before b. Between single quotes it stays. A quote left open runs to the
// end of the word, a backslash at the very end is dropped, and $HOME~ and $(x) are not expanded.
INSTANTIATE_TEST_SUITE_P(
    Cli, ShellWords,
    testing::Values(UnquotingCase{"n\\ mi", "n mi"}, UnquotingCase{"'n mi'", "n mi"},
                    UnquotingCase{"\"n mi\"", "n mi"}, UnquotingCase{"n' 'm\"i\"", "n mi"},
                    UnquotingCase{"'a\\b'", "a\\b"}, UnquotingCase{"\"a\\b\\\"c\\$\"", "a\\b\"c$"},
                    UnquotingCase{"\"open", "open"}, UnquotingCase{"'open", "open"},
                    UnquotingCase{"end\\", "end"}, UnquotingCase{"$HOME~", "$HOME~"},
                    UnquotingCase{"\"$(x)\"", "$(x)"}, UnquotingCase{"", ""}));

// The words reach the program as text: nothing in them is run, however it is quoted.
TEST(CliCompletionSafety, RunsNothingOfTheWords) {
    const std::string mark = testing::TempDir() + "zumetra-completion-ran";
    // A mark left by an earlier run would look like a word that was run; if there is none, remove
    // just fails and nothing is lost.
    std::remove(mark.c_str());
    for (const std::string& word :
         {"$(touch " + mark + ")", "`touch " + mark + "`", "\"$(touch " + mark + ")\""}) {
        // Here the word is a finished unit that the completion has to look up to find its targets;
        // in the next call it is the word being completed. Both ways must leave it as text.
        EXPECT_EQ(complete(ZUMETRA_CLI_COMPLETION, "_zumetra_cli", {ZUMETRA_CLI, "D", word, ""}),
                  "");
        EXPECT_EQ(complete(ZUMETRA_CLI_COMPLETION, "_zumetra_cli", {ZUMETRA_CLI, "D", word}), "");
        EXPECT_FALSE(std::filesystem::exists(mark)) << word;
    }
}

// Results logs and folders, not other files; the options where a dash starts the word.
TEST(WindowProgramCompletion, OffersTextFilesFoldersAndOptions) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "zumetra-completion";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "vysledky");
    // TLAK.TXT shows that the case of the extension does not matter, and "txt" that a name without
    // the dot is no text file.
    for (const char* name : {"dlzka.txt", "TLAK.TXT", "obrazok.png", "txt"})
        std::ofstream(folder / name) << "1\n";
    const std::string script = ZUMETRA_COMPLETION;
    EXPECT_EQ(sortedLines(complete(script.c_str(), "_zumetra", {"zumetra", ""}, folder)),
              "TLAK.TXT\ndlzka.txt\nvysledky\n");
    EXPECT_EQ(complete(script.c_str(), "_zumetra", {"zumetra", "d"}, folder), "dlzka.txt\n");
    // The double dash is offered along with the options it begins. Once it stands as a word of its
    // own, as in the next call, a dash no longer starts an option, and no file here begins with
    // one.
    EXPECT_EQ(complete(script.c_str(), "_zumetra", {"zumetra", "--"}, folder),
              "--help\n--version\n--\n");
    EXPECT_EQ(complete(script.c_str(), "_zumetra", {"zumetra", "--", "-"}, folder), "");
    std::filesystem::remove_all(folder);
}

} // namespace
