// SPDX-License-Identifier: MIT
#include "shell/platform/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zumetra {

// Tries the working folder, then Documents, then home. Documents is tested with isDir because
// writableLocation may name a folder that does not exist.
QString unnamedLogFolder() {
    const QString working = QDir::currentPath();
    if (QFileInfo(working).isWritable())
        return working;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace zumetra
