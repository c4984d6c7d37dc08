// SPDX-License-Identifier: MIT
// Reading and writing results log files: windows-1250 text with CR LF line ends, read whole
// or not at all, written so that a failed or killed save leaves the old file as it was.
#pragma once

#include "core/Result.h"
#include "shell/platform/FileSystem.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

namespace zumetra {

// What the log holds without freezing the window: the file's bytes, its lines and the
// characters of one line. A document is laid out line by line, so the line count bounds
// memory and the time to open, and a long line costs every key typed into it a full layout:
// at 4,096 characters that stays under 2 ms, at 8,192 it took 2.7 (bench/log measures all
// three at these limits).
struct LogLimits {
    qint64 bytes;
    qint64 lines;
    qint64 lineLength;
};
inline constexpr LogLimits logCapacity{qint64{8} * 1024 * 1024, 256 * 1024, 4 * 1024};
// Whether a text with LF line ends fits `limits` once its line ends are CR LF.
bool fitsLogLimits(const QString& text, const LogLimits& limits);

// The stamp of the file at `fileName` now; none when there is no such file.
std::optional<FileStamp> stampOf(const QString& fileName);

// A log file read whole.
struct LogFileContents {
    QString text; // LF line ends
    FileStamp stamp;
};
// The file's contents, or the error report's message.
Result<LogFileContents, QString> readLogFile(const QString& fileName,
                                             const LogLimits& limits = logCapacity);

struct LogWriteFailure {
    // The error report's message.
    QString message;
    // Another file than `expected` stood at the name, and was kept.
    bool changedMeanwhile = false;
};
// Replaces the file by `bytes` (a log's text as the log codec encodes it) or leaves it as it
// was. Only a regular file (or a symbolic link to one) is replaced.
Result<void, LogWriteFailure> writeLogBytes(const QString& fileName, std::string_view bytes,
                                            const Expectation& expected = {});

inline const QString logCapacityError = QStringLiteral("Text exceeds memo capacity");

} // namespace zumetra
