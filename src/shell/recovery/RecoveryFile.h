// SPDX-License-Identifier: MIT
// The recovery copy of an unsaved results log: what the log held and where it belonged. A copy
// is a journal: a header (magic and version), then records, each with its length and a CRC-32.
// The first record holds the whole text; each later one the edits since the record before, so
// a copy costs what changed. A record cut short or damaged ends the journal there: what comes
// back is the text as the records before it left it.
#pragma once

#include "core/Result.h"
#include "shell/log/LogFile.h"
#include "shell/platform/PrivateFolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace zumetra {

// The log as it stood, enough to put it back as it was.
struct LogSnapshot {
    QString text; // LF line ends
    QString fileName;
    std::optional<FileStamp> stamp;
    qint64 changedAtMs = 0; // since the epoch, UTC
    // The last record was written just before this very text replaced `fileName`: when the
    // file holds it, the save was done and nothing is owed.
    bool beingSaved = false;
};

// `removed` characters at `position` replaced by `inserted` (any line ends).
struct TextEdit {
    qsizetype position = 0;
    qsizetype removed = 0;
    QString inserted;
};

// One record after the first: the edits, in order, each at its position in the text that the
// edits before it left, and the log's state after them.
struct RecoveryRecord {
    std::vector<TextEdit> edits;
    // The text's length after the edits, which the reader checks.
    qsizetype length = 0;
    QString fileName;
    std::optional<FileStamp> stamp;
    qint64 changedAtMs = 0;
    bool beingSaved = false;
};

// A whole copy: the header and one record of the whole text (any line ends).
QByteArray encodeRecovery(const LogSnapshot& snapshot);
// A record to append to a copy.
QByteArray encodeRecoveryRecord(const RecoveryRecord& record);
// The snapshot a recovery file holds; none when its first record is damaged, it is foreign or
// beyond the log's capacity.
std::optional<LogSnapshot> decodeRecovery(QByteArrayView bytes);

// Reads at most what a copy of a log at its capacity takes, and only a regular file of this
// user.
Result<LogSnapshot, QString> readRecoveryFile(const PrivateFolder& folder, const QString& name);
// Writes `bytes` to a temporary file (0600) in `folder`, flushed to the disk and renamed over
// `name`, so a kill or a fault leaves the previous copy; the system's reason on failure.
Result<void, QString> writeRecoveryFile(const PrivateFolder& folder, const QString& name,
                                        const QByteArray& bytes);
// Appends a record to the copy `name` while it has `sizeBefore` bytes, flushed to the disk; a
// kill leaves the record cut short, which the reader drops. The system's reason on failure, an
// empty one when the copy is not as the last write left it.
Result<void, QString> appendRecoveryFile(const PrivateFolder& folder, const QString& name,
                                         const QByteArray& bytes, qint64 sizeBefore);

} // namespace zumetra
