// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFile.h"

#include "core/LogCodec.h"
#include "shell/Utf16.h"
#include "shell/platform/FileSystem.h"

#include <QDataStream>
#include <QIODevice>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace zumetra {
namespace {

constexpr std::string_view magic = "ZUMETRA-RECOVERY\n";
constexpr quint32 formatVersion = 1;
// Every copy is of a modified log; the first format stored that as a flag, which is still
// written for copies that an older instance may read, and read past.
constexpr bool formerModifiedFlag = true;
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

bool carriedWhole(const QString& text) {
    return uncarriedCharacters(utf16(text)).empty();
}

} // namespace

QByteArray encodeRecovery(const LogSnapshot& snapshot) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        const FileStamp stamp = snapshot.stamp.value_or(FileStamp{});
        out << formerModifiedFlag << snapshot.stamp.has_value() << stamp.device << stamp.inode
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
    bool modifiedFlag = false;
    fields >> modifiedFlag >> hasStamp >> stamp.device >> stamp.inode >> stamp.size >>
        stamp.modifiedNs >> snapshot.changedAtMs >> snapshot.fileName >> snapshot.text;
    if (fields.status() != QDataStream::Ok || !fields.atEnd())
        return std::nullopt;
    if (!fitsLogLimits(snapshot.text, logCapacity) || !carriedWhole(snapshot.text))
        return std::nullopt;
    if (hasStamp)
        snapshot.stamp = stamp;
    return snapshot;
}

Result<LogSnapshot, QString> readRecoveryFile(const PrivateFolder& folder, const QString& name) {
    const Result<PrivateFolder::Read, FileError> read = folder.read(name, headerSize + maxPayload);
    if (!read)
        return Failure{read.error().text};
    const FileStatus& status = read.value().status;
    if (status.kind != FileKind::Regular || !status.ownedByMe)
        return Failure{QStringLiteral("Not a recovery file of this user")};
    if (!read.value().bytes)
        return Failure{logCapacityError};
    std::optional<LogSnapshot> snapshot = decodeRecovery(*read.value().bytes);
    if (!snapshot)
        return Failure{QStringLiteral("Damaged or foreign recovery file")};
    return std::move(*snapshot);
}

Result<void, QString> writeRecoveryFile(const PrivateFolder& folder, const QString& name,
                                        const QByteArray& bytes) {
    const Result<void, FileError> written = folder.replace(
        name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written)
        return Failure{written.error().text};
    return {};
}

} // namespace zumetra
