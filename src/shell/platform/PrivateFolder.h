// SPDX-License-Identifier: MIT
// A folder of this user's alone, checked and held open: everything in it is done through the
// held folder, so whatever happens to its name after the check, the folder checked is the one
// used. PrivateFolder_posix.cpp and PrivateFolder_win.cpp are its two sides.
#pragma once

#include "core/Result.h"
#include "shell/platform/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zumetra {

struct FolderError {
    QString text;
    // The folder, or a folder on its way, is missing (and was not to be made).
    bool noSuchFolder = false;
    // Another user could change what the folder holds: trying again would not make it ours.
    bool untrusted = false;
};

class FileLock;

class PrivateFolder {
public:
    enum class Creation { IfMissing, No };

    // The absolute folder `path`, made with its missing parents (0700) when asked. Refused as
    // untrusted: the folder a symbolic link, not this user's, or on its way a folder that
    // another user can write (without the sticky bit) or own, or a link another user made.
    // An own folder that others may use loses their access first. On Windows, where the
    // folder lies in the user's own profile, only the folder itself is checked, and it is held
    // so that it can be neither renamed nor removed while in use.
    static Result<PrivateFolder, FolderError> open(const QString& path, Creation creation);

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;

    struct Entry {
        QString name;
        // Of the entry itself, never of what a link names.
        FileStatus status;
    };
    // Every entry but "." and "..", hidden ones too.
    Result<std::vector<Entry>, FileError> entries() const;
    // The whole regular file `name` of this user, if it has at most `maxSize` bytes; a link is
    // not followed. What it is when it is no such file.
    struct Read {
        FileStatus status;
        std::optional<QByteArray> bytes;
    };
    Result<Read, FileError> read(const QString& name, qint64 maxSize) const;
    // Writes `bytes` to a temporary file for this user alone (temporaryFileName), flushed to the
    // disk and renamed over `name`; on failure the temporary file goes and `name` is as it was.
    Result<void, FileError> replace(const QString& name, std::string_view bytes) const;
    // Appends `bytes` to the regular file `name` of this user while it has `sizeBefore` bytes,
    // and returns once they are on the disk; a link is not followed. A file of another size or
    // kind is left as it is (changedMeanwhile).
    Result<void, FileError> append(const QString& name, std::string_view bytes,
                                   qint64 sizeBefore) const;
    // Removes the file `name`; a link goes itself, never what it names.
    Result<void, FileError> remove(const QString& name) const;
    // Locks the file `name`, made for this user alone when missing; none while another
    // process holds it. Only a regular file of this user is locked.
    Result<std::optional<FileLock>, FileError> lock(const QString& name) const;

private:
    struct Handle;
    PrivateFolder(QString path, std::shared_ptr<const Handle> handle);
    static Result<Read, FileError> readOpened(FileHandle& file, qint64 maxSize);
    static Result<void, FileError> checkAppendable(const FileHandle& file, qint64 sizeBefore);

    friend class FileLock;
    QString path_;
    std::shared_ptr<const Handle> handle_;
};

// Held until it goes or the process ends, whatever way it ends: the system lets it go then,
// so a number the next process may get again plays no part. When it goes, the file goes with
// it, if the name still is this file.
class FileLock {
public:
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    FileLock(PrivateFolder folder, QString name, std::intptr_t native)
        : folder_(std::move(folder)), name_(std::move(name)), native_(native) {}
    void release();

    friend class PrivateFolder;
    PrivateFolder folder_;
    QString name_;
    std::intptr_t native_;
};

} // namespace zumetra
