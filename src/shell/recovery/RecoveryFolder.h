// SPDX-License-Identifier: MIT
// Where recovery copies live: one file per running instance, each held by a QLockFile, so an
// instance finds the copies whose owner is gone and never touches a live one's.
#pragma once

#include "core/Result.h"

#include <QLockFile>
#include <QLoggingCategory>
#include <QString>
#include <memory>
#include <vector>

// Copies skipped as damaged or foreign and folders that cannot hold copies: what the user is
// not told in a box.
Q_DECLARE_LOGGING_CATEGORY(lcRecovery)

namespace zumetra {

// $XDG_STATE_HOME/zumetra, or ~/.local/state/zumetra; %LOCALAPPDATA%\Zumetra on Windows.
QString recoveryFolderPath();
// Makes the folder this user's alone (see makePrivateFolder); the reason when it cannot be.
Result<void, QString> makeRecoveryFolder(const QString& folder);

// A recovery file and the lock that makes it this instance's.
struct HeldRecoveryFile {
    QString fileName;
    std::unique_ptr<QLockFile> lock;
};

// A new, locked name for this instance's copy.
Result<HeldRecoveryFile, QString> claimNewRecoveryFile(const QString& folder);
// The copies in `folder` whose owner is gone, newest first, each locked for this instance.
std::vector<HeldRecoveryFile> claimOrphans(const QString& folder);
// Removes the copy and what a killed write of it left; keeps the lock.
void removeRecoveryFile(const QString& fileName);
// Removes what killed instances left besides their copies: the temporary file of a copy being
// written, and the lock of an instance that had no copy (any more); only files of this user
// named as this program names them, and only once their owner is gone.
void removeOwnerlessLeftovers(const QString& folder);

} // namespace zumetra
