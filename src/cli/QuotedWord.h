// SPDX-License-Identifier: MIT
// A word the user gave, as a message shows it: between quotes, with whatever a terminal would
// act on or cannot show written as C escapes, so that a message never moves the cursor, clears
// the screen or garbles what follows.
#pragma once

#include <string>
#include <string_view>

namespace zumetra {

// `word` between `quote`s: "\\" and the quote itself after a backslash; \a \b \t \n \v \f \r,
// \e for ESC, and \ooo (three octal digits) for the other control characters, DEL, each byte of
// a C1 control character and every byte that is not part of valid UTF-8; everything else as it
// is: "1\e[2J", "caf\303".
std::string quotedWord(std::string_view word, char quote = '"');

} // namespace zumetra
