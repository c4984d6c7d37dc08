// SPDX-License-Identifier: MIT
#include "shell/recovery/RecoveryFolder.h"

#include "shell/platform/FileSystem.h"
#include "shell/recovery/RecoveryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <utility>

// Keeps recovery copies in one folder and decides by lock files which of them this process may
// touch. A new name comes with its lock from claimNew and is then written and appended to; copies
// of ended processes come from claimOrphans, to be read or removed. Each file operation first goes
// through open(), where a refusal is remembered for all threads, and then works on the folder
// object it got. read, write, append and remove take no lock themselves, so the caller must still
// hold the one that came with the name.
Q_LOGGING_CATEGORY(lcRecovery, "zumetra.recovery", QtWarningMsg)

namespace zumetra {
namespace {

using Creation = PrivateFolder::Creation;

const QString suffix = QStringLiteral(".recovery");
const QString lockSuffix = QStringLiteral(".lock");

// The name claimNew gives a copy: the process number, a UUID and the suffix.
bool isCopyName(const QString& name) {
    // Must stay in step with claimNew: a name such as 4711-, a lower-case UUID without braces and
    // .recovery fits. The cleanup passes over whatever does not fit, so a changed name format
    // would leave its leftovers lying.
    static const QRegularExpression shape(QStringLiteral(
        "^[0-9]+-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.recovery$"));
    return shape.match(name).hasMatch();
}

// Added after the whole name, so a lock ends in .recovery.lock and is not listed as a copy by
// claimOrphans.
QString lockName(const QString& copy) {
    return copy + lockSuffix;
}

// The copy whose temporary file `name` is named as.
std::optional<QString> temporaryOf(const QString& name) {
    const std::optional<QString> target = temporaryFileTarget(name);
    if (!target)
        return std::nullopt;
    // Cut to the bare name, because callers compare it with names from the folder listing.
    return QFileInfo(*target).fileName();
}

// Taken when its owner is gone; none while the owner lives or when it is no lock of ours.
std::unique_ptr<FileLock> lockOf(const PrivateFolder& folder, const QString& copy) {
    Result<std::optional<FileLock>, FileError> locked = folder.lock(lockName(copy));
    // Two ways to get no lock: an error, or a call that worked but gave an empty optional. Callers
    // treat both as a copy to leave alone.
    if (!locked || !locked.value())
        return nullptr;
    return std::make_unique<FileLock>(std::move(*std::move(locked).value()));
}

} // namespace

QString recoveryFolderPath() {
    return stateFolderPath();
}

RecoveryFolder::RecoveryFolder(QString path) : path_(std::move(path)) {}

QString RecoveryFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

Result<PrivateFolder, FolderError> RecoveryFolder::open(Creation creation) const {
    // Guards refusal_, which const methods on different threads read and set. It is held while the
    // folder is checked, so a waiting call sees a refusal just found; the file work afterwards
    // runs without it.
    const std::lock_guard guard(mutex_);
    if (refusal_)
        return Failure{FolderError{*refusal_, false, true}};
    Result<PrivateFolder, FolderError> opened = PrivateFolder::open(path_, creation);
    // Other failures are not remembered: after a missing folder, claimNew can still create it.
    if (!opened && opened.error().untrusted)
        refusal_ = opened.error().text;
    return opened;
}

Result<void, QString> RecoveryFolder::removeOwnerlessLeftovers() const {
    // Cleaning must not create the folder it finds missing.
    const Result<PrivateFolder, FolderError> opened = open(Creation::No);
    if (!opened) {
        if (opened.error().noSuchFolder)
            return {};
        return Failure{opened.error().text};
    }
    const PrivateFolder& folder = opened.value();
    const Result<std::vector<PrivateFolder::Entry>, FileError> entries = folder.entries();
    if (!entries)
        return Failure{entries.error().text};
    // Collected before the loop, so a lock finds its copy whatever the order of the listing.
    QSet<QString> names;
    for (const PrivateFolder::Entry& entry : entries.value())
        names.insert(entry.name);
    for (const PrivateFolder::Entry& entry : entries.value()) {
        const bool isLock = entry.name.endsWith(lockSuffix);
        const std::optional<QString> copy =
            isLock ? std::optional(entry.name.chopped(lockSuffix.size())) : temporaryOf(entry.name);
        // A lock beside its copy goes with the copy, once the copy is answered.
        if (!copy || !isCopyName(*copy) || (isLock && names.contains(*copy)))
            continue;
        if (entry.status.kind != FileKind::Regular || !entry.status.ownedByMe)
            continue;
        // A live owner may be writing it right now. A lock taken over goes when it is let go.
        const std::unique_ptr<FileLock> lock = lockOf(folder, *copy);
        // For a lone lock, taking it and letting it go is the whole job. For a temporary file the
        // lock stays held to the end of this pass, so the removal below happens under it.
        if (!lock || isLock)
            continue;
        qCInfo(lcRecovery, "removing %s, left by a write that was killed",
               qPrintable(folder.filePath(entry.name)));
        // A file that cannot be removed does not stop the rest, nor turn the result into a
        // failure.
        static_cast<void>(folder.remove(entry.name));
    }
    return {};
}

std::vector<HeldRecoveryFile> RecoveryFolder::claimOrphans() const {
    const Result<PrivateFolder, FolderError> opened = open(Creation::No);
    if (!opened)
        return {};
    const Result<std::vector<PrivateFolder::Entry>, FileError> listed = opened.value().entries();
    if (!listed)
        return {};
    std::vector<PrivateFolder::Entry> copies;
    // Looser than isCopyName: any regular file with the suffix and no leading dot is listed.
    std::copy_if(listed.value().begin(), listed.value().end(), std::back_inserter(copies),
                 [](const PrivateFolder::Entry& entry) {
                     return entry.status.kind == FileKind::Regular &&
                            !entry.name.startsWith(QLatin1Char('.')) && entry.name.endsWith(suffix);
                 });
    // Sorted before locking, so the claimed copies keep this order.
    std::sort(copies.begin(), copies.end(),
              [](const PrivateFolder::Entry& a, const PrivateFolder::Entry& b) {
                  return a.status.stamp.modifiedNs > b.status.stamp.modifiedNs;
              });
    std::vector<HeldRecoveryFile> orphans;
    for (const PrivateFolder::Entry& copy : copies) {
        // The lock moves into the result: destroying an element gives up the claim on its copy.
        if (std::unique_ptr<FileLock> lock = lockOf(opened.value(), copy.name))
            orphans.push_back({copy.name, std::move(lock)});
    }
    return orphans;
}

Result<HeldRecoveryFile, QString> RecoveryFolder::claimNew() const {
    const Result<PrivateFolder, FolderError> opened = open(Creation::IfMissing);
    if (!opened)
        return Failure{opened.error().text};
    // Process numbers are reused, so the UUID keeps a new name apart from an old copy's. Only the
    // lock is taken here; the copy itself first appears with write().
    const QString name = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
    Result<std::optional<FileLock>, FileError> locked = opened.value().lock(lockName(name));
    if (!locked)
        return Failure{locked.error().text};
    // An empty optional carries no reason, so one is made here that names the lock file.
    if (!locked.value())
        return Failure{QStringLiteral("Nedá sa zamknúť %1")
                           .arg(QDir::toNativeSeparators(filePath(lockName(name))))};
    return HeldRecoveryFile{name,
                            std::make_unique<FileLock>(std::move(*std::move(locked).value()))};
}

Result<LogSnapshot, QString> RecoveryFolder::read(const QString& name) const {
    const Result<PrivateFolder, FolderError> opened = open(Creation::No);
    if (!opened)
        return Failure{opened.error().text};
    return readRecoveryFile(opened.value(), name);
}

Result<void, QString> RecoveryFolder::write(const QString& name, const QByteArray& bytes) const {
    // Unlike append, which needs an existing copy, a whole write can start again in a folder that
    // has vanished.
    const Result<PrivateFolder, FolderError> opened = open(Creation::IfMissing);
    if (!opened)
        return Failure{opened.error().text};
    return writeRecoveryFile(opened.value(), name, bytes);
}

Result<void, QString> RecoveryFolder::append(const QString& name, const QByteArray& bytes,
                                             qint64 sizeBefore) const {
    const Result<PrivateFolder, FolderError> opened = open(Creation::No);
    if (!opened)
        return Failure{opened.error().text};
    return appendRecoveryFile(opened.value(), name, bytes, sizeBefore);
}

void RecoveryFolder::remove(const QString& name) const {
    const Result<PrivateFolder, FolderError> opened = open(Creation::No);
    if (!opened)
        return;
    const PrivateFolder& folder = opened.value();
    static_cast<void>(folder.remove(name));
    // Temporary files of a write that was killed halfway.
    const Result<std::vector<PrivateFolder::Entry>, FileError> entries = folder.entries();
    if (!entries)
        return;
    for (const PrivateFolder::Entry& entry : entries.value()) {
        // An empty optional equals no name, so files that are not temporary ones are passed over.
        if (entry.status.kind == FileKind::Regular && temporaryOf(entry.name) == name)
            static_cast<void>(folder.remove(entry.name));
    }
}

} // namespace zumetra
