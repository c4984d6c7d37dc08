// SPDX-License-Identifier: MIT
// The POSIX side of the file interface.
#include "shell/platform/FileSystem.h"
#include "shell/platform/FileSystemSides.h"
#include "shell/platform/PosixFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zumetra {

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError errorOf(int error) {
    return {systemErrorText(error), error == ENOENT};
}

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

namespace {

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

// Closes a descriptor when it goes.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Result<void, FileError> close() {
        if (::close(std::exchange(fd, -1)) != 0)
            return Failure{errorOf(errno)};
        return {};
    }
    int fd;
};

Failure<FileError> changedMeanwhile() {
    return Failure{FileError{systemErrorText(EEXIST), false, true}};
}

bool matches(const struct stat& now, const Expectation& expected) {
    return expected.allows(statusFrom(now).stamp);
}

// A file written in a folder held open: without a name until it is whole where the file system
// allows, else under a temporary name. It is removed when it goes without having taken a name.
class NewFile {
public:
    NewFile(int folder, const QString& fileName) : folder_(folder), fileName_(fileName) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlinkat(folder_, name_.constData(), 0);
    }

    int fd() const { return fd_; }

    Result<void, FileError> create() {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            return {};
        // The file system has no unnamed files (an old kernel takes the flag for a folder's).
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Failure{errorOf(errno)};
        // A name another program took meanwhile is no failure: the next one is tried.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName();
            fd_ = ::openat(folder_, name.constData(),
                           O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
            if (fd_ >= 0) {
                name_ = name;
                return {};
            }
            if (errno != EEXIST)
                return Failure{errorOf(errno)};
        }
        return Failure{errorOf(EEXIST)};
    }

    // For a file that needs a name before it takes the target's, or outlives a kill.
    Result<void, FileError> nameTemporarily() {
        for (int attempt = 0; name_.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = temporaryName();
            if (link(name))
                name_ = name;
            else if (errno != EEXIST)
                return Failure{errorOf(errno)};
        }
        if (name_.isEmpty())
            return Failure{errorOf(EEXIST)};
        return {};
    }

    // Takes `target` only while nothing is there.
    Result<void, FileError> takeFreeName(const QByteArray& target) {
        if (name_.isEmpty()) {
            if (link(target))
                return {};
            return Failure{errno == EEXIST ? changedMeanwhile().reason : errorOf(errno)};
        }
        if (::renameat2(folder_, name_.constData(), folder_, target.constData(),
                        RENAME_NOREPLACE) == 0) {
            name_.clear();
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS)
            return Failure{errno == EEXIST ? changedMeanwhile().reason : errorOf(errno)};
        // A second link does the same where renaming cannot refuse; the temporary name goes
        // with this object.
        if (::linkat(folder_, name_.constData(), folder_, target.constData(), 0) == 0)
            return {};
        return Failure{errno == EEXIST ? changedMeanwhile().reason : errorOf(errno)};
    }

    // Takes `target` when `stillExpected()`, asked just before, lets what is there go.
    template <typename Check>
    Result<void, FileError> takeName(const QByteArray& target, Check stillExpected) {
        if (const Result<void, FileError> named = nameTemporarily(); !named)
            return named;
        if (!stillExpected())
            return changedMeanwhile();
        if (::renameat(folder_, name_.constData(), folder_, target.constData()) != 0)
            return Failure{errorOf(errno)};
        name_.clear();
        return {};
    }

    // Stays where it is when this object goes.
    void keep() { name_.clear(); }

    Result<void, FileError> close() {
        if (::close(std::exchange(fd_, -1)) != 0)
            return Failure{errorOf(errno)};
        return {};
    }

private:
    QByteArray temporaryName() const {
        return QFile::encodeName(QFileInfo(temporaryFileName(fileName_)).fileName());
    }

    bool link(const QByteArray& name) const {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
        if (::linkat(AT_FDCWD, self, folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Without /proc only a privileged process links a descriptor itself.
        return errno == ENOENT && ::linkat(fd_, "", folder_, name.constData(), AT_EMPTY_PATH) == 0;
    }

    int folder_;
    QString fileName_;
    int fd_ = -1;
    // While the file has a name of its own.
    QByteArray name_;
};

// The bytes, a part at a time, each part sent on to the disk while the next is written (the
// flush at the end then waits for less), and flushed: on the disk before the name is, so a power
// cut leaves the old file or the new one whole.
Result<void, FileError> writeSynced(int fd, std::string_view bytes) {
    constexpr std::size_t partSize = std::size_t{1} << 18;
    for (std::size_t offset = 0; offset < bytes.size(); offset += partSize) {
        const std::string_view part = bytes.substr(offset, partSize);
        if (const Result<void, FileError> written = writeAll(fd, part); !written)
            return written;
        startWriteBack(fd, offset, part.size());
    }
    if (::fdatasync(fd) != 0)
        return Failure{errorOf(errno)};
    return {};
}

// Makes `to` hold what `from` holds, flushed.
Result<void, FileError> copyContents(int from, int to) {
    std::vector<char> part(std::size_t{1} << 18);
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, part.data(), part.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{errorOf(errno)};
        if (n == 0)
            break;
        if (::lseek(to, offset, SEEK_SET) < 0)
            return Failure{errorOf(errno)};
        if (const Result<void, FileError> written =
                writeAll(to, std::string_view(part.data(), static_cast<std::size_t>(n)));
            !written)
            return written;
        offset += n;
    }
    if (::ftruncate(to, offset) != 0 || ::fdatasync(to) != 0)
        return Failure{errorOf(errno)};
    return {};
}

// The names of a file's extended attributes as `list` (listxattr or flistxattr) gives them; none
// when it fails, and none at all where the file system has none.
template <typename List> std::optional<std::vector<std::string>> attributeNames(List list) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::string all(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = list(all.data(), all.size());
    if (listed < 0)
        return std::nullopt;
    all.resize(static_cast<std::size_t>(listed));
    std::vector<std::string> names;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find('\0', at), all.size());
        names.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// Gives the new file what the old one has that a rename would lose: its owner, group, mode and
// extended attributes, the ACL among them. False when this user may not.
bool takeOver(int fd, const struct stat& old, const QString& fileName) {
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return false;
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        ::fchown(fd, created.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid,
                 created.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid) != 0)
        return false;
    if (::fchmod(fd, old.st_mode & 0777) != 0)
        return false;
    const QByteArray path = QFile::encodeName(fileName);
    const std::optional<std::vector<std::string>> oldNames = attributeNames(
        [&](char* names, std::size_t size) { return ::listxattr(path.constData(), names, size); });
    const std::optional<std::vector<std::string>> newNames = attributeNames(
        [&](char* names, std::size_t size) { return ::flistxattr(fd, names, size); });
    if (!oldNames || !newNames)
        return false;
    // What the new file got from its folder (a default ACL) and the old one lacks goes.
    for (const std::string& name : *newNames) {
        if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
            ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    }
    std::vector<char> value;
    for (const std::string& name : *oldNames) {
        ssize_t length = ::getxattr(path.constData(), name.c_str(), nullptr, 0);
        if (length < 0)
            return false;
        value.resize(static_cast<std::size_t>(length));
        length = ::getxattr(path.constData(), name.c_str(), value.data(), value.size());
        if (length < 0 ||
            ::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(length), 0) != 0)
            return false;
    }
    return true;
}

// The old file written over, where a new one could not keep what it has: a backup copy of it
// beside it first, removed once the new bytes are on the disk. A kill meanwhile leaves the
// backup copy whole beside a file that may hold part of the new bytes; a failed write puts the
// old bytes back.
Result<void, FileError> writeInPlace(int folder, const QByteArray& target, const struct stat& old,
                                     std::string_view bytes, const QString& fileName) {
    Descriptor file(::openat(folder, target.constData(),
                             O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return Failure{errorOf(errno)};
    const auto unchanged = [&]() -> Result<void, FileError> {
        struct stat now {};
        if (::fstat(file.fd, &now) != 0)
            return Failure{errorOf(errno)};
        if (!S_ISREG(now.st_mode) || statusFrom(now).stamp != statusFrom(old).stamp)
            return changedMeanwhile();
        return {};
    };
    if (const Result<void, FileError> same = unchanged(); !same)
        return same;
    NewFile backup(folder, fileName);
    if (const Result<void, FileError> created = backup.create(); !created)
        return created;
    if (const Result<void, FileError> copied = copyContents(file.fd, backup.fd()); !copied)
        return copied;
    if (const Result<void, FileError> named = backup.nameTemporarily(); !named)
        return named;

    runBeforeTakingName();
    if (const Result<void, FileError> same = unchanged(); !same)
        return same;
    Result<void, FileError> written =
        ::lseek(file.fd, 0, SEEK_SET) == 0 ? writeSynced(file.fd, bytes) : Failure{errorOf(errno)};
    if (written && ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) != 0)
        written = Failure{errorOf(errno)};
    if (written && ::fdatasync(file.fd) != 0)
        written = Failure{errorOf(errno)};
    if (written)
        written = file.close();
    // When even the old bytes cannot be put back, their copy stays beside the file.
    if (!written && !copyContents(backup.fd(), file.fd))
        backup.keep();
    return written;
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
    int flags = (access == Access::Read ? O_RDONLY : O_WRONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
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

Result<void, FileError> replaceFile(const QString& fileName, std::string_view bytes,
                                    Sharing sharing, const Expectation& expected) {
    const QFileInfo info(fileName);
    const int folderFd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return Failure{errorOf(errno)};
    const Descriptor folder(folderFd);
    const QByteArray target = QFile::encodeName(info.fileName());

    struct stat old {};
    const bool existed = ::fstatat(folder.fd, target.constData(), &old, 0) == 0;
    if (!existed && errno != ENOENT)
        return Failure{errorOf(errno)};
    if (existed && !matches(old, expected))
        return changedMeanwhile();
    const bool keepOld = existed && sharing == Sharing::AsTheOldFile;
    if (keepOld && S_ISREG(old.st_mode) && old.st_nlink > 1)
        return writeInPlace(folder.fd, target, old, bytes, fileName);

    NewFile file(folder.fd, fileName);
    if (const Result<void, FileError> created = file.create(); !created)
        return created;
    if (keepOld) {
        if (!takeOver(file.fd(), old, fileName))
            return writeInPlace(folder.fd, target, old, bytes, fileName);
    } else if (sharing == Sharing::AsTheOldFile && ::fchmod(file.fd(), newFileMode()) != 0) {
        return Failure{errorOf(errno)};
    }
    if (const Result<void, FileError> written = writeSynced(file.fd(), bytes); !written)
        return written;

    runBeforeTakingName();
    Result<void, FileError> taken =
        !existed && expected.kind != Expectation::Kind::Anything
            // Nothing was there: a file that appeared meanwhile keeps its name.
            ? file.takeFreeName(target)
            : file.takeName(target, [&]() {
                  struct stat now {};
                  const bool exists = ::fstatat(folder.fd, target.constData(), &now, 0) == 0;
                  return exists ? matches(now, expected)
                                : expected.kind != Expectation::Kind::NoFile;
              });
    if (!taken)
        return taken;
    return file.close();
}

} // namespace zumetra
