// SPDX-License-Identifier: MIT
// Where the log's open and save dialogs start. FileDialogFolder.cpp holds what both systems
// share, FileDialogFolder_posix.cpp and FileDialogFolder_win.cpp the folder for a log without
// a file.
#pragma once

#include <QString>

namespace zumetra {

// The folder of `logFileName`; for a log without a file, unnamedLogFolder().
QString fileDialogFolder(const QString& logFileName);

// On Windows the user's Documents: started from the Start menu, the working folder is the
// program's own, which a user cannot write and the uninstaller clears. Elsewhere the working
// folder, where the user started the program, unless it cannot be written: then Documents, or
// the home folder where there is none.
QString unnamedLogFolder();

} // namespace zumetra
