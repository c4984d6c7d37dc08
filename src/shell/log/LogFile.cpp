// SPDX-License-Identifier: MIT
#include "shell/log/LogFile.h"

#include "core/LogCodec.h"
#include "shell/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace zumetra {
namespace {

// As the system writes it: C:\\Users\\…\\log.txt on Windows.
QString fullName(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// The file a save writes: the end of a chain of symbolic links, so that the chosen name stays
// the same link. A link to where nothing is yet is the name to create.
QString linkEnd(const QString& fileName) {
    QFileInfo file(fileName);
    for (int depth = 0; depth < 128 && file.isSymbolicLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymbolicLink() ? fileName : file.filePath();
}

} // namespace

std::optional<FileStamp> stampOf(const QString& fileName) {
    const Result<FileStatus, FileError> status = fileStatus(fileName);
    if (!status)
        return std::nullopt;
    return status.value().stamp;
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

    // Only a regular file has an end: a FIFO or a device would block or never stop.
    const Result<FileStatus, FileError> named = fileStatus(fileName);
    if (!named)
        return cannotOpen(named.error().text);
    if (named.value().kind == FileKind::Folder)
        return cannotOpen(isFolderText());
    if (named.value().kind != FileKind::Regular)
        return cannotOpen(notRegularFileText());
    // Checked again once open, in case the name was replaced by a FIFO meanwhile.
    Result<FileHandle, FileError> opened = FileHandle::open(fileName, FileHandle::Access::Read);
    if (!opened)
        return cannotOpen(opened.error().text);
    FileHandle file = std::move(opened).value();
    const Result<FileStatus, FileError> status = file.status();
    if (!status)
        return cannotOpen(status.error().text);
    if (status.value().kind != FileKind::Regular)
        return cannotOpen(notRegularFileText());

    // Read a part at a time into one small buffer and decoded from there straight into the
    // text, which has room for the whole file: no byte becomes more than one character, and no
    // copy of the whole file is made. The size is checked while reading, so a file that grows
    // without end cannot exhaust memory.
    QString text(std::clamp<qint64>(status.value().stamp.size, 0, limits.bytes) + 1,
                 Qt::Uninitialized);
    qsizetype decoded = 0;
    std::vector<char> part(std::size_t{1} << 18);
    // A CR ending a part may be the first half of a CR LF: it goes on with the next part.
    std::size_t heldCr = 0;
    qint64 size = 0;
    bool hasZero = false;
    for (;;) {
        const Result<qint64, FileError> read =
            file.read(part.data() + heldCr, static_cast<qint64>(part.size() - heldCr));
        if (!read)
            return cannotOpen(read.error().text);
        const qint64 n = read.value();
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
        return cannotOpen(QStringLiteral("Súbor obsahuje nulový bajt"));
    if (heldCr != 0)
        decoded += static_cast<qsizetype>(decodeLogFile(
            std::string_view("\r", 1), reinterpret_cast<char16_t*>(text.data()) + decoded));
    text.truncate(decoded);
    // In the file every line end is CR LF, so the size is checked again with the lines.
    if (!fitsLogLimits(text, limits))
        return tooLarge;
    return LogFileContents{std::move(text), status.value().stamp};
}

Result<void, LogWriteFailure> writeLogBytes(const QString& fileName, std::string_view bytes,
                                            const Expectation& expected) {
    const auto cannotCreate = [&](const QString& why) {
        return Failure{LogWriteFailure{
            QStringLiteral("Cannot create file \"%1\". %2").arg(fullName(fileName), why)}};
    };
    const Result<FileStatus, FileError> named = fileStatus(fileName);
    if (named) {
        if (named.value().kind == FileKind::Folder)
            return cannotCreate(isFolderText());
        // A device or a FIFO is never replaced by a regular file.
        if (named.value().kind != FileKind::Regular)
            return cannotCreate(notRegularFileText());
        // Opening the file itself for writing (neither creating nor emptying it) gives the
        // system's reason when it cannot be written: read-only, immutable, busy.
        const Result<FileHandle, FileError> probe =
            FileHandle::open(fileName, FileHandle::Access::Write);
        if (!probe)
            return cannotCreate(probe.error().text);
        const Result<FileStatus, FileError> probed = probe.value().status();
        if (!probed || probed.value().kind != FileKind::Regular)
            return cannotCreate(notRegularFileText());
    } else if (!named.error().noSuchFile) {
        // A parent that is a file, a symbolic link loop, no access to the folder.
        return cannotCreate(named.error().text);
    }

    // A failed or killed save leaves the chosen name as it was (absent, the old file, the same
    // symbolic link).
    const Result<void, FileError> written =
        replaceFile(linkEnd(fileName), bytes, Sharing::AsTheOldFile, expected);
    if (!written) {
        Failure<LogWriteFailure> failure = cannotCreate(written.error().text);
        failure.reason.changedMeanwhile = written.error().changedMeanwhile;
        return failure;
    }
    return {};
}

} // namespace zumetra
