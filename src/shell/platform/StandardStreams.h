// SPDX-License-Identifier: MIT
// The answers of the command line (--help, --version, a usage error) reach whoever started the
// program. On Windows the program is a window program, which gets no console of its own: it
// writes to the handles it inherited (a pipe, a file), or else to the console of the process
// that started it.
#pragma once

class QString;

namespace zumetra {

enum class StandardStream { Output, Error };

// The text as UTF-8, or to a console as its characters; nothing where there is no stream.
void writeToStandardStream(StandardStream stream, const QString& text);

} // namespace zumetra
