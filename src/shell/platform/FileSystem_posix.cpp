// SPDX-License-Identifier: MIT
// The POSIX side of the file interface.
#include "shell/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zumetra {
namespace {

// The system's own text for an error number, not Qt's translation of it.
QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError errorOf(int error) {
    return {systemErrorText(error), error == ENOENT};
}

FileStatus statusFrom(const struct stat& status) {
    const FileKind kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                          : S_ISDIR(status.st_mode) ? FileKind::Folder
                                                    : FileKind::Other;
    return {kind,
            {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
             static_cast<qint64>(status.st_size),
             static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec},
            status.st_uid == ::geteuid()};
}

// A full disk may take part of a write without an error; writing the rest brings out the
// system's reason.
Result<void, FileError> writeAll(int fd, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Failure{errorOf(n < 0 ? errno : ENOSPC)};
        written += static_cast<std::size_t>(n);
    }
    return {};
}

// Only a hint: whether the bytes reached the disk is what the flush before the rename reports.
void startWriteBack([[maybe_unused]] int fd, [[maybe_unused]] std::size_t offset,
                    [[maybe_unused]] std::size_t size) {
#if defined(__linux__)
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size),
                      SYNC_FILE_RANGE_WRITE);
#endif
}

// What the user's new files get, read without changing it: umask() would change it for every
// thread for a moment. Linux tells it in /proc; without that, the common 022 is taken.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~static_cast<mode_t>(mask);
            }
        }
    }
    return 0644;
}

} // namespace

QString isFolderText() {
    return systemErrorText(EISDIR);
}

QString notFolderText() {
    return systemErrorText(ENOTDIR);
}

void clearLastError() {
    errno = 0;
}

std::optional<QString> lastErrorText() {
    if (errno == 0)
        return std::nullopt;
    return systemErrorText(errno);
}

QString stateFolderPath() {
    // The XDG rule: a relative path in the variable is ignored.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("zumetra"));
}

Result<FileStatus, FileError> fileStatus(const QString& fileName, Links links) {
    const QByteArray path = QFile::encodeName(fileName);
    struct stat status {};
    const int failed = links == Links::Follow ? ::stat(path.constData(), &status)
                                              : ::lstat(path.constData(), &status);
    if (failed != 0)
        return Failure{errorOf(errno)};
    return statusFrom(status);
}

Result<FileHandle, FileError> FileHandle::open(const QString& fileName, Access access,
                                               Links links) {
    int flags = (access == Access::Read     ? O_RDONLY
                 : access == Access::Append ? O_WRONLY | O_APPEND
                                            : O_WRONLY) |
                O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::DoNotFollow)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(fileName).constData(), flags);
    if (fd < 0)
        return Failure{errorOf(errno)};
    return FileHandle(fd, links);
}

FileHandle::~FileHandle() {
    if (native_ >= 0)
        ::close(static_cast<int>(native_));
}

Result<void, FileError> FileHandle::close() {
    if (::close(static_cast<int>(std::exchange(native_, -1))) != 0)
        return Failure{errorOf(errno)};
    return {};
}

Result<FileStatus, FileError> FileHandle::status() const {
    struct stat status {};
    if (::fstat(static_cast<int>(native_), &status) != 0)
        return Failure{errorOf(errno)};
    return statusFrom(status);
}

Result<qint64, FileError> FileHandle::read(char* data, qint64 size) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(native_), data, static_cast<std::size_t>(size));
        if (n >= 0)
            return qint64{n};
        if (errno != EINTR)
            return Failure{errorOf(errno)};
    }
}

Result<void, FileError> FileHandle::write(std::string_view bytes) {
    return writeAll(static_cast<int>(native_), bytes);
}

Result<void, FileError> FileHandle::flushToDisk() {
    if (::fdatasync(static_cast<int>(native_)) != 0)
        return Failure{errorOf(errno)};
    return {};
}

Result<void, FileError> replaceFile(const QString& fileName, std::string_view bytes,
                                    Sharing sharing) {
    const QByteArray path = QFile::encodeName(fileName);
    mode_t mode = 0600;
    if (sharing == Sharing::AsTheOldFile) {
        struct stat old {};
        mode = ::stat(path.constData(), &old) == 0 ? old.st_mode & 0777 : newFileMode();
    }
    QByteArray temporary;
    int fd = -1;
    // A name another program took meanwhile is no failure: the next one is tried.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(temporaryFileName(fileName));
        fd =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST)
            return Failure{errorOf(errno)};
    }
    if (fd < 0)
        return Failure{errorOf(EEXIST)};
    FileHandle file(fd, Links::DoNotFollow);
    const auto fail = [&](const FileError& error) {
        if (file.native_ >= 0)
            static_cast<void>(file.close());
        ::unlink(temporary.constData());
        return Failure{error};
    };
    // Written a part at a time, each part sent on to the disk while the next is written: the
    // flush at the end then waits for less.
    constexpr std::size_t partSize = std::size_t{1} << 18;
    for (std::size_t offset = 0; offset < bytes.size(); offset += partSize) {
        const std::string_view part = bytes.substr(offset, partSize);
        if (const Result<void, FileError> written = writeAll(fd, part); !written)
            return fail(written.error());
        startWriteBack(fd, offset, part.size());
    }
    if (mode != 0600 && ::fchmod(fd, mode) != 0)
        return fail(errorOf(errno));
    // On the disk before its name is, so a power cut leaves the old file or the new one whole.
    if (::fdatasync(fd) != 0)
        return fail(errorOf(errno));
    if (const Result<void, FileError> closed = file.close(); !closed)
        return fail(closed.error());
    if (::rename(temporary.constData(), path.constData()) != 0)
        return fail(errorOf(errno));
    return {};
}

Result<void, FileError> makePrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const auto openFolder = [&] {
        return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    int fd = openFolder();
    if (fd < 0 && errno == ENOENT) {
        // The parents as the XDG rule asks, for this user alone.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return Failure{errorOf(errno)};
        fd = openFolder();
    }
    // A symbolic link is no folder of ours, whatever it points to.
    if (fd < 0)
        return Failure{errorOf(errno == ELOOP ? ENOTDIR : errno)};
    const FileHandle folder(fd, Links::DoNotFollow);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return Failure{errorOf(errno)};
    if (status.st_uid != ::geteuid())
        return Failure{FileError{QStringLiteral("Owned by another user")}};
    // Another user could read the copies there, or remove them.
    if ((status.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0)
        return Failure{errorOf(errno)};
    return {};
}

} // namespace zumetra
