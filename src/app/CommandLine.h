// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zumetra {

// What the command line asks for: the windows, with a results log file to open or none, or
// only an answer. An answer with status 0 (help, version) goes to standard output, one with
// status 2 (a usage error) to standard error.
struct StartOptions {
    QString logFile; // absolute
    // Why logFile cannot be opened, known before any window: reported instead of opening it.
    // A name given by bytes that no text stands for names another file, or none.
    QString logFileError;
    std::optional<int> exitStatus;
    QString answer;
};

// Reads `arguments` (the program's name first) with Slovak texts; needs an application object
// whose name and version the texts show. Qt's own options (-platform, -style, ...) pass.
// `undecodable` are those of the arguments that stand for bytes they cannot be turned back into.
StartOptions parseStartOptions(const QStringList& arguments, const QStringList& undecodable = {});

// The arguments, decoded as file names are, whose bytes the decoding does not give back (not
// valid UTF-8, where names are UTF-8): a file they name cannot be opened by that text.
QStringList undecodableArguments(int argc, const char* const* argv);

// main()'s reading of its arguments. A bare core application answers --help and --version,
// so they load no platform plugin and need no display.
StartOptions readCommandLine(int argc, char** argv);

// Prints the answer where it belongs and returns its exit status.
int printAnswer(const StartOptions& options);

} // namespace zumetra
