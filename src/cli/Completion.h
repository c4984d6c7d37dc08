// SPDX-License-Identifier: MIT
// What bash's completion offers for a zumetra-cli command line: the words as bash hands them to
// a completion function (COMP_WORDS, quotes and backslashes still in them), taken apart here
// without running or expanding anything of them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// A word with the shell's quotes and backslashes taken out, as the program would get it:
// "n\ mí" and "\"námorná míla\"" give "n mí" and "námorná míla". Nothing is expanded: "$HOME",
// "~" and "$(...)" stay as they are. A quote left open ends with the word.
std::string unquotedWord(std::string_view word);

// The candidates for the last of `words` (the arguments after the program's name, as bash holds
// them), in the order the program lists them: the options where a dash starts the first word,
// then quantities, their units, or the targets of a unit, also after a unit whose quantity is
// left out. Each unit or quantity is offered once, by its key where the typed prefix fits the
// key, else by the first of its names or symbols that it fits; a prefix fits in any case, with
// or without diacritics.
std::vector<std::string> completions(std::span<const std::string_view> words);

} // namespace zumetra
