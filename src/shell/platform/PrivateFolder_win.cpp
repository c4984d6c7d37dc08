// SPDX-License-Identifier: MIT
// The Win32 side of the private folder: the folder is held open without delete sharing, so
// while it is in use it can be neither renamed nor removed nor replaced by a link, and its
// files are reached by their names in it. A lock is the file held open without any sharing.
#include "shell/platform/PrivateFolder.h"
#include "shell/platform/Win32Files.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <windows.h>

namespace zumetra {

struct PrivateFolder::Handle {
    explicit Handle(HANDLE held) : handle(held) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { ::CloseHandle(handle); }
    const HANDLE handle;
};

namespace {

bool notFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileError systemError(DWORD error) {
    return {systemErrorText(error), notFound(error)};
}

FolderError folderError(DWORD error) {
    return {systemErrorText(error), notFound(error)};
}

// Made with its parents, each inheriting the access of the profile it lies in.
std::optional<FolderError> made(const QString& path) {
    const std::wstring name = win32Path(path);
    if (::CreateDirectoryW(name.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return std::nullopt;
    if (::GetLastError() != ERROR_PATH_NOT_FOUND)
        return folderError(::GetLastError());
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::CreateDirectoryW(name.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return std::nullopt;
    const DWORD error = ::GetLastError();
    // Windows says only that the path was not found when a file stands where a parent should.
    for (QFileInfo parent(QFileInfo(path).absolutePath()); !parent.isRoot();
         parent.setFile(parent.absolutePath())) {
        if (parent.exists()) {
            if (!parent.isDir())
                return FolderError{notFolderText()};
            break;
        }
    }
    return folderError(error);
}

} // namespace

Result<PrivateFolder, FolderError> PrivateFolder::open(const QString& path, Creation creation) {
    if (creation == Creation::IfMissing) {
        if (const std::optional<FolderError> failed = made(path))
            return Failure{*failed};
    }
    // Others may look into it and write there, not rename or remove it.
    const HANDLE opened = ::CreateFileW(
        win32Path(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return Failure{folderError(::GetLastError())};
    FileHandle folder(reinterpret_cast<std::intptr_t>(opened), Links::DoNotFollow);
    const Result<FileStatus, FileError> status = folder.status();
    if (!status)
        return Failure{FolderError{status.error().text}};
    // A link (a junction, a symbolic link) is no folder of ours, whatever it points to.
    if (status.value().kind == FileKind::Other)
        return Failure{FolderError{notFolderText(), false, true}};
    if (status.value().kind != FileKind::Folder)
        return Failure{FolderError{notFolderText()}};
    if (!status.value().ownedByMe)
        return Failure{FolderError{QStringLiteral("Patrí inému používateľovi"), false, true}};
    const HANDLE held = reinterpret_cast<HANDLE>(std::exchange(folder.native_, -1));
    return PrivateFolder(path, std::make_shared<const Handle>(held));
}

Result<std::vector<PrivateFolder::Entry>, FileError> PrivateFolder::entries() const {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW(win32Path(filePath(QStringLiteral("*"))).c_str(), FindExInfoBasic,
                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return Failure{systemError(::GetLastError())};
    std::vector<Entry> entries;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        // One gone meanwhile is no entry any more.
        const Result<FileStatus, FileError> status = fileStatus(filePath(name), Links::DoNotFollow);
        if (status)
            entries.push_back({name, status.value()});
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return Failure{systemError(error)};
    return entries;
}

Result<PrivateFolder::Read, FileError> PrivateFolder::read(const QString& name,
                                                           qint64 maxSize) const {
    Result<FileHandle, FileError> opened =
        FileHandle::open(filePath(name), FileHandle::Access::Read, Links::DoNotFollow);
    if (!opened)
        return Failure{opened.error()};
    FileHandle file = std::move(opened).value();
    return readOpened(file, maxSize);
}

// The held folder keeps its name, so its files are theirs by name.
Result<void, FileError> PrivateFolder::replace(const QString& name, std::string_view bytes) const {
    return replaceFile(filePath(name), bytes, Sharing::Private);
}

// Appending alone, without the right to write elsewhere, makes every write go to the end. The
// copy's reader may look meanwhile; its own writes come one after another.
Result<void, FileError> PrivateFolder::append(const QString& name, std::string_view bytes,
                                              qint64 sizeBefore) const {
    const HANDLE opened = ::CreateFileW(
        win32Path(filePath(name)).c_str(), FILE_APPEND_DATA | SYNCHRONIZE | READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return Failure{systemError(::GetLastError())};
    FileHandle file(reinterpret_cast<std::intptr_t>(opened), Links::DoNotFollow);
    if (const Result<void, FileError> checked = checkAppendable(file, sizeBefore); !checked)
        return checked;
    if (const Result<void, FileError> written = writeAll(opened, bytes); !written)
        return written;
    if (!::FlushFileBuffers(opened))
        return Failure{systemError(::GetLastError())};
    return file.close();
}

Result<void, FileError> PrivateFolder::remove(const QString& name) const {
    if (!::DeleteFileW(win32Path(filePath(name)).c_str()))
        return Failure{systemError(::GetLastError())};
    return {};
}

// Nobody else may open the file while it is held, and the system closes the handle of a
// process that ends; the right to delete lets the holder remove it while it still holds it.
Result<std::optional<FileLock>, FileError> PrivateFolder::lock(const QString& name) const {
    const HANDLE opened = ::CreateFileW(
        win32Path(filePath(name)).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_SHARING_VIOLATION)
            return std::optional<FileLock>();
        return Failure{systemError(::GetLastError())};
    }
    FileHandle file(reinterpret_cast<std::intptr_t>(opened), Links::DoNotFollow);
    const Result<FileStatus, FileError> status = file.status();
    if (!status)
        return Failure{status.error()};
    if (status.value().kind != FileKind::Regular || !status.value().ownedByMe)
        return Failure{FileError{QStringLiteral("Not a regular file of this user")}};
    return std::optional<FileLock>(FileLock(*this, name, std::exchange(file.native_, -1)));
}

// Deleted as the handle closes: nobody could open it before.
void FileLock::release() {
    if (native_ == -1)
        return;
    const HANDLE file = reinterpret_cast<HANDLE>(std::exchange(native_, -1));
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    ::CloseHandle(file);
}

} // namespace zumetra
