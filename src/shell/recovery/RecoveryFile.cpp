// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFile.h"

#include "core/LineEnds.h"
#include "core/LogCodec.h"
#include "shell/Utf16.h"
#include "shell/platform/FileSystem.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace zumetra {
namespace {

constexpr std::string_view magic = "ZUMETRA-RECOVERY\n";
// 1: one payload of UTF-16 text; 2: the journal.
constexpr quint32 firstFormat = 1;
constexpr quint32 journalFormat = 2;
// magic and version
constexpr qsizetype versionEnd = magic.size() + 4;
// magic, version, payload length, CRC-32 of the payload
constexpr qsizetype firstHeaderSize = versionEnd + 2 * 4;
// Length and CRC-32 of a record's payload.
constexpr qsizetype recordHeaderSize = 2 * 4;
// The whole text, and edits since that LogRecovery lets grow to as much again before it
// writes the copy whole, and one more record, at most as large as a text.
constexpr qint64 maxCopySize = 3 * logCapacity.bytes + 1024 * 1024;

enum class RecordKind : quint8 { WholeText = 1, Edits = 2 };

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

// The log's own encoding: windows-1250, each line end CR LF.
QByteArray encodedText(const QString& text) {
    QByteArray bytes(text.size() + static_cast<qsizetype>(countLineEnds(utf16(text))),
                     Qt::Uninitialized);
    bytes.truncate(static_cast<qsizetype>(encodeLogText(utf16(text), bytes.data())));
    return bytes;
}

QString decodedText(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(
        decodeLogFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

// An edit whose text is already in the log's encoding.
struct EncodedEdit {
    qint64 position;
    qint64 removed;
    QByteArray inserted;
};

// The record after `prefix`, in one buffer of its final size: a copy of a long text is made
// once, not once per step.
QByteArray encodeRecord(QByteArray prefix, RecordKind kind, const RecoveryRecord& record,
                        const std::vector<EncodedEdit>& edits) {
    qsizetype size = prefix.size() + recordHeaderSize + 512 + record.fileName.size() * 2;
    for (const EncodedEdit& edit : edits)
        size += edit.inserted.size() + 3 * 8;
    QByteArray bytes = std::move(prefix);
    const qsizetype recordStart = bytes.size();
    bytes.reserve(size);
    bytes.append(recordHeaderSize, '\0');
    {
        QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_4);
        const FileStamp stamp = record.stamp.value_or(FileStamp{});
        out << static_cast<quint8>(kind) << record.stamp.has_value() << stamp.device << stamp.inode
            << stamp.size << stamp.modifiedNs << record.changedAtMs << record.fileName
            << record.beingSaved << static_cast<qint64>(record.length)
            << static_cast<quint32>(edits.size());
        for (const EncodedEdit& edit : edits)
            out << edit.position << edit.removed << edit.inserted;
    }
    const QByteArrayView payload = QByteArrayView(bytes).sliced(recordStart + recordHeaderSize);
    qToBigEndian(static_cast<quint32>(payload.size()), bytes.data() + recordStart);
    qToBigEndian(crc32(payload), bytes.data() + recordStart + 4);
    return bytes;
}

// Applies one record's payload to `snapshot`; false, and `snapshot` untouched, when the record
// is not one this format's writer wrote. Checked whole before the text changes, so the text is
// changed in place.
bool applyRecord(QByteArrayView payload, bool first, LogSnapshot& snapshot) {
    const QByteArray owned = payload.toByteArray();
    QDataStream in(owned);
    in.setVersion(QDataStream::Qt_6_4);
    quint8 kind = 0;
    bool hasStamp = false;
    FileStamp stamp;
    RecoveryRecord record;
    qint64 length = 0;
    quint32 count = 0;
    in >> kind >> hasStamp >> stamp.device >> stamp.inode >> stamp.size >> stamp.modifiedNs >>
        record.changedAtMs >> record.fileName >> record.beingSaved >> length >> count;
    if (in.status() != QDataStream::Ok ||
        kind != static_cast<quint8>(first ? RecordKind::WholeText : RecordKind::Edits))
        return false;
    qint64 size = snapshot.text.size();
    for (quint32 i = 0; i < count; ++i) {
        qint64 position = 0;
        qint64 removed = 0;
        QByteArray inserted;
        in >> position >> removed >> inserted;
        if (in.status() != QDataStream::Ok || position < 0 || removed < 0 || position > size ||
            removed > size - position)
            return false;
        QString text = decodedText(inserted);
        size += text.size() - removed;
        record.edits.push_back({position, removed, std::move(text)});
    }
    if (!in.atEnd() || size != length)
        return false;
    for (const TextEdit& edit : record.edits)
        snapshot.text.replace(edit.position, edit.removed, edit.inserted);
    snapshot.fileName = std::move(record.fileName);
    snapshot.stamp = hasStamp ? std::optional(stamp) : std::nullopt;
    snapshot.changedAtMs = record.changedAtMs;
    snapshot.beingSaved = record.beingSaved;
    return true;
}

std::optional<LogSnapshot> decodeFirstFormat(QByteArrayView bytes) {
    if (bytes.size() < firstHeaderSize)
        return std::nullopt;
    const QByteArray header = bytes.sliced(versionEnd, firstHeaderSize - versionEnd).toByteArray();
    QDataStream in(header);
    quint32 length = 0;
    quint32 checksum = 0;
    in >> length >> checksum;
    const QByteArrayView payload = bytes.sliced(firstHeaderSize);
    if (payload.size() != length || crc32(payload) != checksum)
        return std::nullopt;

    // The checksum vouches for the bytes, not that a writer of this format wrote them.
    const QByteArray owned = payload.toByteArray();
    QDataStream fields(owned);
    fields.setVersion(QDataStream::Qt_6_4);
    LogSnapshot snapshot;
    bool hasStamp = false;
    FileStamp stamp;
    // That every copy is of a modified log was stored as a flag, read past.
    bool modifiedFlag = false;
    fields >> modifiedFlag >> hasStamp >> stamp.device >> stamp.inode >> stamp.size >>
        stamp.modifiedNs >> snapshot.changedAtMs >> snapshot.fileName >> snapshot.text;
    if (fields.status() != QDataStream::Ok || !fields.atEnd())
        return std::nullopt;
    if (hasStamp)
        snapshot.stamp = stamp;
    return snapshot;
}

// The records up to the first that is cut short or damaged: a kill during an append leaves
// the journal as it was before it.
std::optional<LogSnapshot> decodeJournal(QByteArrayView records) {
    LogSnapshot snapshot;
    for (bool first = true;; first = false) {
        if (records.size() < recordHeaderSize)
            return first ? std::nullopt : std::optional(std::move(snapshot));
        const QByteArray header = records.first(recordHeaderSize).toByteArray();
        QDataStream in(header);
        quint32 length = 0;
        quint32 checksum = 0;
        in >> length >> checksum;
        const QByteArrayView rest = records.sliced(recordHeaderSize);
        if (length == 0 || length > rest.size() || crc32(rest.first(length)) != checksum ||
            !applyRecord(rest.first(length), first, snapshot))
            return first ? std::nullopt : std::optional(std::move(snapshot));
        records = rest.sliced(length);
    }
}

} // namespace

QByteArray encodeRecovery(const LogSnapshot& snapshot) {
    QByteArray header(magic.data(), static_cast<qsizetype>(magic.size()));
    header.append(4, '\0');
    qToBigEndian(journalFormat, header.data() + magic.size());
    std::vector<EncodedEdit> whole{{0, 0, encodedText(snapshot.text)}};
    const QByteArray& bytes = whole.front().inserted;
    // The length the reader finds: each CR LF is one LF there.
    const qsizetype length = bytes.size() - bytes.count("\r\n");
    return encodeRecord(
        std::move(header), RecordKind::WholeText,
        {{}, length, snapshot.fileName, snapshot.stamp, snapshot.changedAtMs, snapshot.beingSaved},
        whole);
}

QByteArray encodeRecoveryRecord(const RecoveryRecord& record) {
    std::vector<EncodedEdit> edits;
    for (const TextEdit& edit : record.edits)
        edits.push_back({edit.position, edit.removed, encodedText(edit.inserted)});
    return encodeRecord({}, RecordKind::Edits, record, edits);
}

std::optional<LogSnapshot> decodeRecovery(QByteArrayView bytes) {
    if (bytes.size() < versionEnd || bytes.size() > maxCopySize ||
        !bytes.startsWith(QByteArrayView(magic.data(), magic.size())))
        return std::nullopt;
    const QByteArray versionField = bytes.sliced(magic.size(), 4).toByteArray();
    QDataStream in(versionField);
    quint32 version = 0;
    in >> version;
    std::optional<LogSnapshot> snapshot = version == firstFormat ? decodeFirstFormat(bytes)
                                          : version == journalFormat
                                              ? decodeJournal(bytes.sliced(versionEnd))
                                              : std::nullopt;
    if (!snapshot || !fitsLogLimits(snapshot->text, logCapacity) || !carriedWhole(snapshot->text))
        return std::nullopt;
    return snapshot;
}

Result<LogSnapshot, QString> readRecoveryFile(const PrivateFolder& folder, const QString& name) {
    const Result<PrivateFolder::Read, FileError> read = folder.read(name, maxCopySize);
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

Result<void, QString> appendRecoveryFile(const PrivateFolder& folder, const QString& name,
                                         const QByteArray& bytes, qint64 sizeBefore) {
    const Result<void, FileError> appended = folder.append(
        name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        sizeBefore);
    if (!appended)
        return Failure{appended.error().changedMeanwhile ? QString() : appended.error().text};
    return {};
}

} // namespace zumetra
