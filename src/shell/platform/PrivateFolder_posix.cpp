// SPDX-License-Identifier: MIT
// The POSIX side of the private folder: the folder is reached one name at a time from "/",
// each folder on the way checked through its own descriptor, and everything in it is done
// relative to the descriptor of the folder checked (openat, renameat, unlinkat).
#include "shell/platform/PosixFiles.h"
#include "shell/platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zumetra {

struct PrivateFolder::Handle {
    explicit Handle(int descriptor) : fd(descriptor) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { ::close(fd); }
    const int fd;
};

namespace {

// What the kernel allows when it follows links itself.
constexpr int maxLinks = 40;

FolderError folderError(int error) {
    return {systemErrorText(error), error == ENOENT};
}

FolderError untrusted(const QString& text) {
    return {text, false, true};
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

QByteArray encoded(const QString& name) {
    return QFile::encodeName(name);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only root and this user may change what a folder on the way holds; where anyone may write,
// the sticky bit keeps each to their own names.
std::optional<FolderError> untrustedOnTheWay(const struct stat& status, const QString& shown) {
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return untrusted(QStringLiteral("%1 patrí inému používateľovi").arg(shown));
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0)
        return untrusted(QStringLiteral("Do %1 môže zapisovať iný používateľ").arg(shown));
    return std::nullopt;
}

Result<Descriptor, FolderError> openRoot() {
    Descriptor root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (root.get() < 0 || ::fstat(root.get(), &status) != 0)
        return Failure{folderError(errno)};
    if (const std::optional<FolderError> refused = untrustedOnTheWay(status, QStringLiteral("/")))
        return Failure{*refused};
    return root;
}

// "." names the folder it stands in: no step of its own, and never the last one.
QStringList namesOf(const QString& path) {
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("."));
    return names;
}

} // namespace

Result<PrivateFolder, FolderError> PrivateFolder::open(const QString& path, Creation creation) {
    // The root is nobody's private folder.
    if (!QDir::isAbsolutePath(path) || namesOf(path).isEmpty())
        return Failure{folderError(ENOENT)};
    Result<Descriptor, FolderError> root = openRoot();
    if (!root)
        return Failure{root.error()};
    Descriptor current = std::move(root).value();
    QString shown = QStringLiteral("/");
    QStringList pending = namesOf(path);
    int links = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        const bool last = pending.isEmpty();
        const QByteArray native = encoded(name);
        const auto openNext = [&] {
            return Descriptor(::openat(current.get(), native.constData(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        };
        Descriptor next = openNext();
        if (next.get() < 0 && errno == ENOENT) {
            if (creation == Creation::No || name == QLatin1String(".."))
                return Failure{folderError(ENOENT)};
            if (::mkdirat(current.get(), native.constData(), 0700) != 0 && errno != EEXIST)
                return Failure{folderError(errno)};
            next = openNext();
        }
        if (next.get() < 0) {
            const int error = errno;
            struct stat link {};
            if ((error != ELOOP && error != ENOTDIR) ||
                ::fstatat(current.get(), native.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISLNK(link.st_mode))
                return Failure{folderError(error)};
            // Whatever the folder's link points to, the name could be pointed elsewhere.
            if (last)
                return Failure{untrusted(errorOf(ENOTDIR).text)};
            if (link.st_uid != 0 && link.st_uid != ::geteuid())
                return Failure{
                    untrusted(QStringLiteral("%1 je odkaz iného používateľa")
                                  .arg(QDir::cleanPath(shown + QLatin1Char('/') + name)))};
            if (++links > maxLinks)
                return Failure{folderError(ELOOP)};
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t length =
                ::readlinkat(current.get(), native.constData(), target.data(), target.size());
            if (length < 0)
                return Failure{folderError(errno)};
            target.truncate(length);
            const QString targetPath = QFile::decodeName(target);
            pending = namesOf(targetPath) + pending;
            if (targetPath.startsWith(QLatin1Char('/'))) {
                root = openRoot();
                if (!root)
                    return Failure{root.error()};
                current = std::move(root).value();
                shown = QStringLiteral("/");
            }
            continue;
        }
        shown = QDir::cleanPath(shown + QLatin1Char('/') + name);
        struct stat status {};
        if (::fstat(next.get(), &status) != 0)
            return Failure{folderError(errno)};
        if (!last) {
            if (const std::optional<FolderError> refused = untrustedOnTheWay(status, shown))
                return Failure{*refused};
        } else {
            if (status.st_uid != ::geteuid())
                return Failure{untrusted(QStringLiteral("Patrí inému používateľovi"))};
            // Another user could read the files there, or remove them.
            if ((status.st_mode & 0077) != 0 && ::fchmod(next.get(), 0700) != 0)
                return Failure{folderError(errno)};
        }
        current = std::move(next);
    }
    return PrivateFolder(path, std::make_shared<const Handle>(current.release()));
}

Result<std::vector<PrivateFolder::Entry>, FileError> PrivateFolder::entries() const {
    // A stream of its own: the held descriptor's offset is left alone.
    const int listed = ::openat(handle_->fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (folder == nullptr) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        return Failure{errorOf(error)};
    }
    std::vector<Entry> found;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const int fd = ::openat(handle_->fd, entry->d_name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // Gone meanwhile.
        if (fd < 0)
            continue;
        const FileHandle file(fd, Links::DoNotFollow);
        const Result<FileStatus, FileError> status = file.status();
        if (status)
            found.push_back({QFile::decodeName(entry->d_name), status.value()});
    }
    ::closedir(folder);
    return found;
}

Result<PrivateFolder::Read, FileError> PrivateFolder::read(const QString& name,
                                                           qint64 maxSize) const {
    const int fd = ::openat(handle_->fd, encoded(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failure{errorOf(errno)};
    FileHandle file(fd, Links::DoNotFollow);
    return readOpened(file, maxSize);
}

Result<void, FileError> PrivateFolder::replace(const QString& name, std::string_view bytes) const {
    const int folder = handle_->fd;
    QByteArray temporary;
    Descriptor file;
    // A name another program took meanwhile is no failure: the next one is tried.
    for (int attempt = 0; file.get() < 0 && attempt < 100; ++attempt) {
        temporary = encoded(QFileInfo(temporaryFileName(name)).fileName());
        file = Descriptor(::openat(folder, temporary.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                   0600));
        if (file.get() < 0 && errno != EEXIST)
            return Failure{errorOf(errno)};
    }
    if (file.get() < 0)
        return Failure{errorOf(EEXIST)};
    const auto fail = [&](const FileError& error) {
        ::unlinkat(folder, temporary.constData(), 0);
        return Failure{error};
    };
    if (const Result<void, FileError> written = writeAll(file.get(), bytes); !written)
        return fail(written.error());
    // On the disk before its name is, so a power cut leaves the old file or the new one whole.
    if (::fdatasync(file.get()) != 0)
        return fail(errorOf(errno));
    if (::close(file.release()) != 0)
        return fail(errorOf(errno));
    if (::renameat(folder, temporary.constData(), folder, encoded(name).constData()) != 0)
        return fail(errorOf(errno));
    return {};
}

Result<void, FileError> PrivateFolder::append(const QString& name, std::string_view bytes,
                                              qint64 sizeBefore) const {
    const int fd = ::openat(handle_->fd, encoded(name).constData(),
                            O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failure{errorOf(errno)};
    FileHandle file(fd, Links::DoNotFollow);
    if (const Result<void, FileError> checked = checkAppendable(file, sizeBefore); !checked)
        return checked;
    if (const Result<void, FileError> written = writeAll(fd, bytes); !written)
        return written;
    if (::fdatasync(fd) != 0)
        return Failure{errorOf(errno)};
    return file.close();
}

Result<void, FileError> PrivateFolder::remove(const QString& name) const {
    if (::unlinkat(handle_->fd, encoded(name).constData(), 0) != 0)
        return Failure{errorOf(errno)};
    return {};
}

Result<std::optional<FileLock>, FileError> PrivateFolder::lock(const QString& name) const {
    const QByteArray native = encoded(name);
    // The file may go between its opening and its lock, when its holder lets it go: the lock
    // counts only while the name still is the file locked.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Descriptor file(::openat(handle_->fd, native.constData(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                                 0600));
        if (file.get() < 0)
            return Failure{errorOf(errno)};
        struct stat status {};
        if (::fstat(file.get(), &status) != 0)
            return Failure{errorOf(errno)};
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            return Failure{FileError{QStringLiteral("Not a regular file of this user")}};
        // Held by the open file, not by the process, so another instance in this process is
        // refused too; the lock an older instance took through QLockFile is the same kind.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return std::optional<FileLock>();
            return Failure{errorOf(errno)};
        }
        struct stat named {};
        if (::fstatat(handle_->fd, native.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(named, status))
            continue;
        // A lock file an older instance made may have got the user's usual modes.
        if ((status.st_mode & 0777) != 0600 && ::fchmod(file.get(), 0600) != 0)
            return Failure{errorOf(errno)};
        return std::optional<FileLock>(FileLock(*this, name, file.release()));
    }
    return std::optional<FileLock>();
}

// Removed while still held, so no other instance takes the name for a file that goes.
void FileLock::release() {
    if (native_ < 0)
        return;
    const int fd = static_cast<int>(std::exchange(native_, -1));
    const QByteArray native = encoded(name_);
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 &&
        ::fstatat(folder_.handle_->fd, native.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(held, named))
        ::unlinkat(folder_.handle_->fd, native.constData(), 0);
    ::close(fd);
}

} // namespace zumetra
