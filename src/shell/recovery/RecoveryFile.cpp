// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFile.h"

#include "core/LogCodec.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zumetra {
namespace {

constexpr std::string_view magic = "ZUMETRA-RECOVERY\n";
constexpr quint32 formatVersion = 1;
// magic, version, payload length, CRC-32 of the payload
constexpr qsizetype headerSize = magic.size() + 3 * 4;
// UTF-16 text and file name, at most one character per byte of the log file.
constexpr qint64 maxPayload = 2 * logCapacity.bytes + 64 * 1024;

constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

// The CRC-32 of zlib and PNG.
quint32 crc32(QByteArrayView bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char byte : bytes)
        c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool carriedWhole(const QString& text) {
    return uncarriedCharacters(std::u16string_view(QStringView(text).utf16(),
                                                   static_cast<std::size_t>(text.size())))
        .empty();
}

} // namespace

QByteArray encodeRecovery(const LogSnapshot& snapshot) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        const FileStamp stamp = snapshot.stamp.value_or(FileStamp{});
        out << snapshot.modified << snapshot.stamp.has_value() << stamp.device << stamp.inode
            << stamp.size << stamp.modifiedNs << snapshot.changedAtMs << snapshot.fileName
            << snapshot.text;
    }
    QByteArray bytes(magic.data(), static_cast<qsizetype>(magic.size()));
    {
        QDataStream header(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        header << formatVersion << static_cast<quint32>(payload.size()) << crc32(payload);
    }
    return bytes + payload;
}

std::optional<LogSnapshot> decodeRecovery(QByteArrayView bytes) {
    if (bytes.size() < headerSize || !bytes.startsWith(QByteArrayView(magic.data(), magic.size())))
        return std::nullopt;
    const QByteArray header = bytes.sliced(magic.size(), headerSize - magic.size()).toByteArray();
    QDataStream in(header);
    quint32 version = 0;
    quint32 length = 0;
    quint32 checksum = 0;
    in >> version >> length >> checksum;
    const QByteArrayView payload = bytes.sliced(headerSize);
    if (version != formatVersion || length > maxPayload || payload.size() != length ||
        crc32(payload) != checksum)
        return std::nullopt;

    // The checksum vouches for the bytes, not that a writer of this format wrote them.
    const QByteArray owned = payload.toByteArray();
    QDataStream fields(owned);
    fields.setVersion(QDataStream::Qt_6_4);
    LogSnapshot snapshot;
    bool hasStamp = false;
    FileStamp stamp;
    fields >> snapshot.modified >> hasStamp >> stamp.device >> stamp.inode >> stamp.size >>
        stamp.modifiedNs >> snapshot.changedAtMs >> snapshot.fileName >> snapshot.text;
    if (fields.status() != QDataStream::Ok || !fields.atEnd())
        return std::nullopt;
    if (!fitsLogLimits(snapshot.text, logCapacity) || !carriedWhole(snapshot.text))
        return std::nullopt;
    if (hasStamp)
        snapshot.stamp = stamp;
    return snapshot;
}

Result<LogSnapshot, QString> readRecoveryFile(const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    const FileDescriptor fd(
        ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return Failure{systemErrorText(errno)};
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return Failure{systemErrorText(errno)};
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return Failure{QStringLiteral("Not a recovery file of this user")};
    if (status.st_size > headerSize + maxPayload)
        return Failure{logCapacityError};

    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{systemErrorText(errno)};
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    std::optional<LogSnapshot> snapshot = decodeRecovery(bytes);
    if (!snapshot)
        return Failure{QStringLiteral("Damaged or foreign recovery file")};
    return std::move(*snapshot);
}

Result<void, QString> writeRecoveryFile(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo info(fileName);
    QByteArray temporary =
        QFile::encodeName(info.dir().filePath(QLatin1Char('.') + info.fileName() + ".XXXXXX"));
    // mkstemp creates the file for this user alone.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0)
        return Failure{systemErrorText(errno)};
    const auto fail = [&](int error) {
        fd.close();
        ::unlink(temporary.constData());
        return Failure{systemErrorText(error)};
    };
    // A full disk may take part of a write without an error; writing the rest brings it out.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        written += n;
    }
    // On the disk before its name is, so a power cut leaves the old copy or the new one whole.
    if (::fdatasync(fd.get()) != 0)
        return fail(errno);
    if (!fd.close())
        return fail(errno);
    if (::rename(temporary.constData(), QFile::encodeName(fileName).constData()) != 0)
        return fail(errno);
    return {};
}

} // namespace zumetra
