// SPDX-License-Identifier: MIT
#include "shell/log/LogFile.h"

#include "core/LogCodec.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zumetra {
namespace {

// The system's own text for an error number, not Qt's translation of it.
QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString fullName(const QString& fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}

const QString notRegular = QStringLiteral("Not a regular file");

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileStamp stampFrom(const struct stat& status) {
    return {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// A full disk may take part of a write without an error, and a commit would then put a cut
// file in place. Writing the rest again brings out the system's reason.
Result<void, QString> writeAll(QSaveFile& file, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    for (qint64 written = 0; written < size;) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + written, size - written);
        if (n <= 0)
            return Failure{errno != 0 ? systemErrorText(errno) : file.errorString()};
        written += n;
    }
    return {};
}

// Only a hint: whether the bytes reached the disk is what the flush at the commit reports.
void startWriteBack([[maybe_unused]] int fd, [[maybe_unused]] qint64 offset,
                    [[maybe_unused]] qint64 size) {
#if defined(__linux__)
    if (fd >= 0)
        ::sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE);
#endif
}

} // namespace

std::optional<FileStamp> stampOf(const QString& fileName) {
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return std::nullopt;
    return stampFrom(status);
}

bool fitsLogLimits(const QString& text, const LogLimits& limits) {
    qint64 lines = 1;
    qint64 lineStart = 0;
    const auto lineFits = [&](qint64 end) { return end - lineStart <= limits.lineLength; };
    for (qsizetype i = text.indexOf(QLatin1Char('\n')); i >= 0;
         i = text.indexOf(QLatin1Char('\n'), i + 1)) {
        if (!lineFits(i) || ++lines > limits.lines)
            return false;
        lineStart = i + 1;
    }
    // Each line end but the last line's is two bytes in the file.
    return lineFits(text.size()) && text.size() + lines - 1 <= limits.bytes;
}

Result<LogFileContents, QString> readLogFile(const QString& fileName, const LogLimits& limits) {
    const auto cannotOpen = [&](const QString& why) {
        return Failure{QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(fileName), why)};
    };
    const Failure tooLarge{logCapacityError};
    const QByteArray path = QFile::encodeName(fileName);

    // Only a regular file has an end: a FIFO or a device would block or never stop.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return cannotOpen(systemErrorText(errno));
    if (S_ISDIR(status.st_mode))
        return cannotOpen(systemErrorText(EISDIR));
    if (!S_ISREG(status.st_mode))
        return cannotOpen(notRegular);
    // Non-blocking and checked again, in case the name was replaced by a FIFO meanwhile.
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return cannotOpen(systemErrorText(errno));
    if (::fstat(fd.get(), &status) != 0)
        return cannotOpen(systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return cannotOpen(notRegular);

    // Read a part at a time into one small buffer and decoded from there straight into the
    // text, which has room for the whole file: no byte becomes more than one character, and no
    // copy of the whole file is made. The size is checked while reading, so a file that grows
    // without end cannot exhaust memory.
    QString text(std::clamp<qint64>(status.st_size, 0, limits.bytes) + 1, Qt::Uninitialized);
    qsizetype decoded = 0;
    std::vector<char> part(std::size_t{1} << 18);
    // A CR ending a part may be the first half of a CR LF: it goes on with the next part.
    std::size_t heldCr = 0;
    qint64 size = 0;
    bool hasZero = false;
    for (;;) {
        const ssize_t n = ::read(fd.get(), part.data() + heldCr, part.size() - heldCr);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cannotOpen(systemErrorText(errno));
        if (n == 0)
            break;
        size += n;
        if (size > limits.bytes)
            return tooLarge;
        std::string_view bytes(part.data(), heldCr + static_cast<std::size_t>(n));
        // Read on to the end all the same: a file too large is reported as such.
        hasZero = hasZero || bytes.find('\0') != std::string_view::npos;
        if (hasZero)
            continue;
        heldCr = bytes.back() == '\r' ? 1 : 0;
        bytes.remove_suffix(heldCr);
        // The file grew since it was measured, or has no size of its own, as in /proc.
        const qsizetype needed = decoded + static_cast<qsizetype>(bytes.size());
        if (needed > text.size())
            text.resize(std::min(std::max(2 * text.size(), needed), limits.bytes + 1));
        decoded += static_cast<qsizetype>(
            decodeLogFile(bytes, reinterpret_cast<char16_t*>(text.data()) + decoded));
        if (heldCr != 0)
            part.front() = '\r';
    }
    // The log cannot show a zero character, and dropping what follows it would lose the rest
    // of the file at the next save.
    if (hasZero)
        return cannotOpen(QStringLiteral("The file contains a zero byte"));
    if (heldCr != 0)
        decoded += static_cast<qsizetype>(decodeLogFile(
            std::string_view("\r", 1), reinterpret_cast<char16_t*>(text.data()) + decoded));
    text.truncate(decoded);
    // In the file every line end is CR LF, so the size is checked again with the lines.
    if (!fitsLogLimits(text, limits))
        return tooLarge;
    return LogFileContents{std::move(text), stampFrom(status)};
}

Result<void, QString> writeLogBytes(const QString& fileName, std::string_view bytes) {
    const auto cannotCreate = [&](const QString& why) {
        return Failure{
            QStringLiteral("Cannot create file \"%1\". %2").arg(fullName(fileName), why)};
    };
    const QByteArray path = QFile::encodeName(fileName);
    struct stat status {};
    if (::stat(path.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return cannotCreate(systemErrorText(EISDIR));
        // A device or a FIFO is never replaced by a regular file.
        if (!S_ISREG(status.st_mode))
            return cannotCreate(notRegular);
        // Opening the file itself for writing (neither creating nor emptying it) gives the
        // system's reason when it cannot be written: read-only, immutable, busy.
        const FileDescriptor probe(
            ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (probe.get() < 0)
            return cannotCreate(systemErrorText(errno));
        if (::fstat(probe.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return cannotCreate(notRegular);
    } else if (errno != ENOENT) {
        // A parent that is a file, a symbolic link loop, no access to the folder.
        return cannotCreate(systemErrorText(errno));
    }

    // A temporary file renamed over the old one on success: a failed or killed save leaves the
    // chosen name as it was (absent, the old file, the same symbolic link).
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreate(errno != 0 ? systemErrorText(errno) : file.errorString());
    // Written a part at a time, each part sent on to the disk while the next is written: the
    // flush at the end then waits for less.
    constexpr std::size_t partSize = std::size_t{1} << 18;
    for (std::size_t offset = 0; offset < bytes.size(); offset += partSize) {
        const std::string_view part = bytes.substr(offset, partSize);
        if (const Result<void, QString> written = writeAll(file, part); !written) {
            file.cancelWriting();
            return cannotCreate(written.error());
        }
        startWriteBack(file.handle(), static_cast<qint64>(offset),
                       static_cast<qint64>(part.size()));
    }
    errno = 0;
    if (!file.commit())
        return cannotCreate(errno != 0 ? systemErrorText(errno) : file.errorString());
    return {};
}

} // namespace zumetra
