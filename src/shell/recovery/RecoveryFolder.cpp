// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zumetra {
namespace {

const QString suffix = QStringLiteral(".recovery");

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only the liveness of the owner decides: a copy of a long session is not stale.
std::unique_ptr<QLockFile> lockOf(const QString& fileName) {
    auto lock = std::make_unique<QLockFile>(fileName + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString recoveryFolderPath() {
    // The XDG rule: a relative path in the variable is ignored.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("zumetra"));
}

Result<void, QString> makeRecoveryFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            return Failure{systemErrorText(ENOTDIR)};
        return {};
    }
    // The parents as the XDG rule asks, for this user alone.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return Failure{systemErrorText(errno)};
    return {};
}

Result<HeldRecoveryFile, QString> claimNewRecoveryFile(const QString& folder) {
    const QString fileName = QDir(folder).filePath(
        QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
        QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix);
    std::unique_ptr<QLockFile> lock = lockOf(fileName);
    errno = 0;
    if (!lock->tryLock(0)) {
        // QLockFile keeps no reason; the failed call's errno is still there.
        const int error = errno;
        if (lock->error() != QLockFile::LockFailedError && error != 0)
            return Failure{systemErrorText(error)};
        return Failure{QStringLiteral("Cannot lock %1").arg(fileName)};
    }
    // It names this program and its process; the folder is private, and so is the file.
    QFile::setPermissions(fileName + QStringLiteral(".lock"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
        if (lock->tryLock(0))
            orphans.push_back({fileName, std::move(lock)});
    }
    return orphans;
}

void removeRecoveryFile(const QString& fileName) {
    QFile::remove(fileName);
    const QFileInfo info(fileName);
    const QDir folder = info.dir();
    // Temporary files of a write that was killed halfway.
    for (const QString& left :
         folder.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".??????")},
                          QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(left));
}

} // namespace zumetra
