// SPDX-License-Identifier: MIT
// What both sides of the private folder share.
#include "shell/platform/PrivateFolder.h"

#include <QDir>
#include <utility>

namespace zumetra {

// Judges files the platform sides have already opened, so kind, owner and size come from the open
// file, not its name. Read and append hand their file over before its content is used or changed.
// Moving a lock passes its native handle on, so one object is left to release it.
PrivateFolder::PrivateFolder(QString path, std::shared_ptr<const Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

QString PrivateFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

Result<PrivateFolder::Read, FileError> PrivateFolder::readOpened(FileHandle& file, qint64 maxSize) {
    const Result<FileStatus, FileError> status = file.status();
    if (!status)
        return Failure{status.error()};
    Read read{status.value(), std::nullopt};
    // An unfit file is no error: the caller gets its status without bytes, while an empty regular
    // file gives zero bytes.
    if (read.status.kind != FileKind::Regular || !read.status.ownedByMe ||
        read.status.stamp.size > maxSize)
        return read;
    QByteArray bytes(static_cast<qsizetype>(read.status.stamp.size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const Result<qint64, FileError> part = file.read(bytes.data() + done, bytes.size() - done);
        if (!part)
            return Failure{part.error()};
        // The file may shrink after its size was taken: of 10 bytes expected, 6 read before the
        // end leave 6.
        if (part.value() == 0)
            break;
        done += part.value();
    }
    bytes.truncate(done);
    read.bytes = std::move(bytes);
    return read;
}

Result<void, FileError> PrivateFolder::checkAppendable(const FileHandle& file, qint64 sizeBefore) {
    const Result<FileStatus, FileError> status = file.status();
    if (!status)
        return Failure{status.error()};
    if (status.value().kind != FileKind::Regular || !status.value().ownedByMe ||
        status.value().stamp.size != sizeBefore)
        return Failure{FileError{QStringLiteral("Not the file as it was written"), false, true}};
    return {};
}

// Both sides keep -1 for no lock: a descriptor is never negative, and a Windows handle of -1
// is INVALID_HANDLE_VALUE.
FileLock::FileLock(FileLock&& other) noexcept
    : folder_(other.folder_), name_(std::move(other.name_)),
      native_(std::exchange(other.native_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // The lock held here until now moves to `other` and is released when that goes.
    std::swap(folder_, other.folder_);
    std::swap(name_, other.name_);
    std::swap(native_, other.native_);
    return *this;
}

FileLock::~FileLock() {
    release();
}

} // namespace zumetra
