// SPDX-License-Identifier: MIT
// The recovery copy of an unsaved results log: what the log held and where it belonged, in a
// file whose damage shows (a header with magic, version, length and a CRC-32 of the rest).
#pragma once

#include "core/Result.h"
#include "shell/log/LogFile.h"
#include "shell/platform/PrivateFolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zumetra {

// The log as it stood, enough to put it back as it was.
struct LogSnapshot {
    QString text; // LF line ends
    QString fileName;
    std::optional<FileStamp> stamp;
    qint64 changedAtMs = 0; // since the epoch, UTC
};

QByteArray encodeRecovery(const LogSnapshot& snapshot);
// The snapshot a recovery file holds; none when it is damaged, foreign or beyond the log's
// capacity.
std::optional<LogSnapshot> decodeRecovery(QByteArrayView bytes);

// Reads at most what a log at its capacity takes, and only a regular file of this user.
Result<LogSnapshot, QString> readRecoveryFile(const PrivateFolder& folder, const QString& name);
// Writes `bytes` to a temporary file (0600) in `folder`, flushed to the disk and renamed over
// `name`, so a kill or a fault leaves the previous copy; the system's reason on failure.
Result<void, QString> writeRecoveryFile(const PrivateFolder& folder, const QString& name,
                                        const QByteArray& bytes);

} // namespace zumetra
