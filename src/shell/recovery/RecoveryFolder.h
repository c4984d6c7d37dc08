// SPDX-License-Identifier: MIT
// Where recovery copies live: one file per running instance, each held by a lock that the
// system lets go when its process ends, so an instance finds the copies whose owner is gone
// and never touches a live one's. The folder is checked anew at every use, and the folder
// checked is the one used.
#pragma once

#include "core/Result.h"
#include "shell/platform/PrivateFolder.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Copies skipped as damaged or foreign and folders that cannot hold copies: what the user is
// not told in a box.
Q_DECLARE_LOGGING_CATEGORY(lcRecovery)

namespace zumetra {

struct LogSnapshot;

// $XDG_STATE_HOME/zumetra, or ~/.local/state/zumetra; %LOCALAPPDATA%\Zumetra on Windows.
QString recoveryFolderPath();

// A recovery file, by its name in the folder, and the lock that makes it this instance's.
struct HeldRecoveryFile {
    QString name;
    std::unique_ptr<FileLock> lock;
};

// Every call checks the folder as PrivateFolder::open does and works in the folder checked;
// a folder that another user could change turns recovery off for the rest of the run, and
// nothing there is looked at again. Calls may come from any thread.
class RecoveryFolder {
public:
    explicit RecoveryFolder(QString path);

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;

    // Removes what killed instances left besides their copies: the temporary file of a copy
    // being written, and the lock of an instance that had no copy (any more); only files of
    // this user named as this program names them, and only once their owner is gone. A
    // missing folder has nothing to clean; the reason when the folder cannot be used.
    Result<void, QString> removeOwnerlessLeftovers() const;
    // The copies whose owner is gone, newest first, each locked for this instance.
    std::vector<HeldRecoveryFile> claimOrphans() const;
    // A new, locked name for this instance's copy, in the folder made this user's alone.
    Result<HeldRecoveryFile, QString> claimNew() const;

    Result<LogSnapshot, QString> read(const QString& name) const;
    Result<void, QString> write(const QString& name, const QByteArray& bytes) const;
    // As appendRecoveryFile: an empty reason when the copy is not as the last write left it.
    Result<void, QString> append(const QString& name, const QByteArray& bytes,
                                 qint64 sizeBefore) const;
    // Removes the copy and what a killed write of it left; keeps the lock.
    void remove(const QString& name) const;

private:
    Result<PrivateFolder, FolderError> open(PrivateFolder::Creation creation) const;

    QString path_;
    mutable std::mutex mutex_;
    // Why the folder was found open to another user.
    mutable std::optional<QString> refusal_;
};

} // namespace zumetra
