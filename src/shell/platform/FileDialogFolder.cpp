// SPDX-License-Identifier: MIT
#include "shell/platform/FileDialogFolder.h"

#include <QFileInfo>

namespace zumetra {

// Works from the name alone, so the file need not exist; a relative name is resolved against the
// working folder.
QString fileDialogFolder(const QString& logFileName) {
    if (logFileName.isEmpty())
        return unnamedLogFolder();
    return QFileInfo(logFileName).absolutePath();
}

} // namespace zumetra
