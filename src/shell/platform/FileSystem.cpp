// SPDX-License-Identifier: MIT
// What both sides of the file interface share: the names of temporary files, the test hook.
#include "shell/platform/FileSystem.h"

#include "shell/platform/FileSystemSides.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringView>
#include <utility>

namespace zumetra {
namespace {

constexpr qsizetype randomLength = 6;
constexpr QStringView randomLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<void()>& beforeTakingName() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setBeforeTakingName(std::function<void()> hook) {
    beforeTakingName() = std::move(hook);
}

void runBeforeTakingName() {
    if (beforeTakingName())
        beforeTakingName()();
}

bool Expectation::allows(const FileStamp& now) const {
    switch (kind) {
    case Kind::Anything:
        return true;
    case Kind::NoFile:
        return false;
    case Kind::TheFile:
        break;
    }
    return now == stamp;
}

QString notRegularFileText() {
    return QStringLiteral("Nie je to obyčajný súbor");
}

QString temporaryFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    QString name = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    for (qsizetype i = 0; i < randomLength; ++i)
        name += randomLetters[QRandomGenerator::global()->bounded(randomLetters.size())];
    return info.dir().filePath(name);
}

std::optional<QString> temporaryFileTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    // A dot, at least one character of the target's name, a dot and the random part.
    if (name.size() < randomLength + 3 || !name.startsWith(QLatin1Char('.')) ||
        name[name.size() - randomLength - 1] != QLatin1Char('.'))
        return std::nullopt;
    for (const QChar letter : QStringView(name).last(randomLength)) {
        if (!randomLetters.contains(letter))
            return std::nullopt;
    }
    return info.dir().filePath(name.mid(1, name.size() - randomLength - 2));
}

// Both sides keep -1 for no handle: a descriptor is never negative, and a Windows handle of -1
// is INVALID_HANDLE_VALUE.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, -1)), links_(other.links_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    std::swap(native_, other.native_);
    links_ = other.links_;
    return *this;
}

} // namespace zumetra
