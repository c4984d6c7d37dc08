// SPDX-License-Identifier: MIT
#include "shell/platform/FileDialogFolder.h"

#include <QStandardPaths>

namespace zumetra {

// Takes the Documents path from Qt without checking that the folder exists.
QString unnamedLogFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace zumetra
