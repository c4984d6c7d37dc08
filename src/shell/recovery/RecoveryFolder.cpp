// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFolder.h"

#include "shell/platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcRecovery, "zumetra.recovery", QtWarningMsg)

namespace zumetra {
namespace {

const QString suffix = QStringLiteral(".recovery");

// The name claimNewRecoveryFile gives a copy: the process number, a UUID and the suffix.
bool isCopyName(const QString& fileName) {
    static const QRegularExpression shape(QStringLiteral(
        "^[0-9]+-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.recovery$"));
    return shape.match(QFileInfo(fileName).fileName()).hasMatch();
}

// Only the liveness of the owner decides: a copy of a long session is not stale.
std::unique_ptr<QLockFile> lockOf(const QString& fileName) {
    auto lock = std::make_unique<QLockFile>(fileName + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

// It names this program and its process; the folder is private, and so is the file, also when
// QLockFile wrote it anew over a stale one.
bool takeLock(QLockFile& lock, const QString& fileName) {
    if (!lock.tryLock(0))
        return false;
    QFile::setPermissions(fileName + QStringLiteral(".lock"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

QString recoveryFolderPath() {
    return stateFolderPath();
}

Result<void, QString> makeRecoveryFolder(const QString& folder) {
    const Result<void, FileError> made = makePrivateFolder(folder);
    if (!made)
        return Failure{made.error().text};
    return {};
}

Result<HeldRecoveryFile, QString> claimNewRecoveryFile(const QString& folder) {
    const QString fileName = QDir(folder).filePath(
        QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
        QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix);
    std::unique_ptr<QLockFile> lock = lockOf(fileName);
    clearLastError();
    if (!takeLock(*lock, fileName)) {
        // QLockFile keeps no reason; the failed call's is still there.
        const std::optional<QString> reason = lastErrorText();
        if (lock->error() != QLockFile::LockFailedError && reason)
            return Failure{*reason};
        return Failure{QStringLiteral("Cannot lock %1").arg(fileName)};
    }
    return HeldRecoveryFile{fileName, std::move(lock)};
}

std::vector<HeldRecoveryFile> claimOrphans(const QString& folder) {
    QFileInfoList files =
        QDir(folder).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files | QDir::NoSymLinks);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    std::vector<HeldRecoveryFile> orphans;
    for (const QFileInfo& file : files) {
        const QString fileName = file.absoluteFilePath();
        std::unique_ptr<QLockFile> lock = lockOf(fileName);
        if (takeLock(*lock, fileName))
            orphans.push_back({fileName, std::move(lock)});
    }
    return orphans;
}

void removeRecoveryFile(const QString& fileName) {
    QFile::remove(fileName);
    // Temporary files of a write that was killed halfway.
    const QFileInfo info(fileName);
    for (const QFileInfo& left :
         info.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const std::optional<QString> target = temporaryFileTarget(left.filePath());
        if (target && QFileInfo(*target).fileName() == info.fileName())
            QFile::remove(left.filePath());
    }
}

void removeOwnerlessLeftovers(const QString& folder) {
    const QString lockSuffix = QStringLiteral(".lock");
    for (const QFileInfo& file :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QString fileName = file.absoluteFilePath();
        const bool isLock = fileName.endsWith(lockSuffix);
        const std::optional<QString> copy = isLock
                                                ? std::optional(fileName.chopped(lockSuffix.size()))
                                                : temporaryFileTarget(fileName);
        // A lock beside its copy goes with the copy, once the copy is answered.
        if (!copy || !isCopyName(*copy) || (isLock && QFileInfo::exists(*copy)))
            continue;
        const Result<FileStatus, FileError> status = fileStatus(fileName, Links::DoNotFollow);
        if (!status || status.value().kind != FileKind::Regular || !status.value().ownedByMe)
            continue;
        // A live owner may be writing it right now. A lock taken over goes when it is let go.
        const std::unique_ptr<QLockFile> lock = lockOf(*copy);
        if (!takeLock(*lock, *copy))
            continue;
        if (isLock)
            continue;
        qCInfo(lcRecovery, "removing %s, left by a write that was killed", qPrintable(fileName));
        QFile::remove(fileName);
    }
}

} // namespace zumetra
