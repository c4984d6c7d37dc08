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
    std::optional<int> exitStatus;
    QString answer;
};

// Reads `arguments` (the program's name first) with Slovak texts; needs an application object
// whose name and version the texts show. Qt's own options (-platform, -style, ...) pass.
StartOptions parseStartOptions(const QStringList& arguments);

// main()'s reading of its arguments. A bare core application answers --help and --version,
// so they load no platform plugin and need no display.
StartOptions readCommandLine(int argc, char** argv);

// Prints the answer where it belongs and returns its exit status.
int printAnswer(const StartOptions& options);

} // namespace zumetra
