// SPDX-License-Identifier: MIT
// The Win32 side of the file interface: wide-character calls only, so that any name the user
// can type works whatever the ANSI code page; handles, never the C runtime's text mode.
#include "shell/platform/FileSystem.h"
#include "shell/platform/FileSystemSides.h"
#include "shell/platform/Win32Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <aclapi.h>
#include <memory>
#include <utility>
#include <windows.h>

namespace zumetra {

// Wine lacks the text of some codes.
QString systemErrorText(DWORD error, const QString& unknown) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0)
        return unknown.isEmpty() ? QStringLiteral("Chyba %1").arg(error) : unknown;
    QString text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(buffer);
    return text;
}

// The \\?\ form, which Windows takes up to 32,767 characters long where a plain path ends at
// 260. Windows passes that form on untouched, so the path is first made whole as Windows makes
// any other: absolute, "." and ".." resolved, trailing dots and blanks dropped.
std::wstring win32Path(const QString& fileName) {
    const std::wstring name = QDir::toNativeSeparators(fileName).toStdWString();
    const DWORD size = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return name;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return name;
    full.resize(length);
    // Already in that form, or a device (\\.\).
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

namespace {

FileError errorOf(DWORD error) {
    return {systemErrorText(error), error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
}

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9 (and with the digits ¹, ²
// and ³) name a device in every folder, also with an extension ("AUX.txt") or trailing blanks:
// such a name is never a file of ours.
bool isDeviceName(const QString& fileName) {
    QString base = QFileInfo(fileName).fileName();
    base.truncate(base.indexOf(QLatin1Char('.')) < 0 ? base.size()
                                                     : base.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    static const QStringList plain{QStringLiteral("CON"),    QStringLiteral("PRN"),
                                   QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                   QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (plain.contains(base))
        return true;
    if (base.size() != 4 ||
        !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = base.back();
    return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0xB9) ||
           digit == QChar(0xB2) || digit == QChar(0xB3);
}

struct TokenCloser {
    void operator()(void* token) const { ::CloseHandle(token); }
};

// Whether the file's owner is this user (or, in an elevated process, the group its new files
// belong to).
bool ownedByMe(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<void, decltype(&::LocalFree)> freeDescriptor(descriptor, &::LocalFree);
    HANDLE tokenHandle = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &tokenHandle))
        return false;
    const std::unique_ptr<void, TokenCloser> token(tokenHandle);
    const auto matches = [&](TOKEN_INFORMATION_CLASS kind) {
        DWORD size = 0;
        ::GetTokenInformation(token.get(), kind, nullptr, 0, &size);
        auto buffer = std::make_unique<char[]>(size);
        if (size == 0 || !::GetTokenInformation(token.get(), kind, buffer.get(), size, &size))
            return false;
        PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(buffer.get())->Owner;
        return ::EqualSid(sid, owner) != FALSE;
    };
    return matches(TokenUser) || matches(TokenOwner);
}

// Only a file on a disk is a file: a console, a printer port or a pipe is not.
Result<FileStatus, FileError> statusOf(HANDLE file, Links links) {
    const DWORD type = ::GetFileType(file);
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR)
        return Failure{errorOf(::GetLastError())};
    if (type != FILE_TYPE_DISK)
        return FileStatus{};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information))
        return Failure{errorOf(::GetLastError())};
    FileStatus status;
    const DWORD attributes = information.dwFileAttributes;
    if (links == Links::DoNotFollow && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        status.kind = FileKind::Other;
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        status.kind = FileKind::Folder;
    else
        status.kind = FileKind::Regular;
    const FILETIME written = information.ftLastWriteTime;
    // 100 ns steps since 1601 into nanoseconds since 1970.
    const qint64 ticks =
        static_cast<qint64>((quint64{written.dwHighDateTime} << 32) | written.dwLowDateTime) -
        116'444'736'000'000'000;
    status.stamp = {
        static_cast<qint64>(information.dwVolumeSerialNumber),
        static_cast<qint64>((quint64{information.nFileIndexHigh} << 32) |
                            information.nFileIndexLow),
        static_cast<qint64>((quint64{information.nFileSizeHigh} << 32) | information.nFileSizeLow),
        ticks * 100};
    status.ownedByMe = ownedByMe(file);
    return status;
}

DWORD openFlags(Links links) {
    // A folder opens only with backup semantics; a link is followed unless told otherwise.
    return FILE_FLAG_BACKUP_SEMANTICS |
           (links == Links::DoNotFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
}

// Others may read and write a file this program only looks at, and rename or delete it.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Failure<FileError> changedMeanwhile() {
    return Failure{FileError{systemErrorText(ERROR_FILE_EXISTS), false, true}};
}

// What ReplaceFileW keeps of the old file's attributes, given to the new file beforehand, as
// wine's ReplaceFileW does not keep them.
void takeAttributes(const std::wstring& from, const std::wstring& to) {
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = ::GetFileAttributesW(from.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0)
        ::SetFileAttributesW(to.c_str(), attributes & kept);
}

// A reader that does not share deletion (this program's own reading, a virus scanner) keeps a
// file from being replaced for a moment: `replace` is tried again for up to half a second.
template <typename Replace> bool replacedOnceFree(Replace replace) {
    for (int attempt = 0;; ++attempt) {
        if (replace())
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
             error != ERROR_UNABLE_TO_REMOVE_REPLACED) ||
            attempt == 20)
            return false;
        ::Sleep(25);
    }
}

} // namespace

// A full disk may take part of a write without an error; writing the rest brings out the
// system's reason.
Result<void, FileError> writeAll(HANDLE file, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const DWORD part =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1U << 20));
        DWORD done = 0;
        if (!::WriteFile(file, bytes.data() + written, part, &done, nullptr))
            return Failure{errorOf(::GetLastError())};
        if (done == 0)
            return Failure{errorOf(ERROR_DISK_FULL)};
        written += done;
    }
    return {};
}

QString isFolderText() {
    // ERROR_DIRECTORY_NOT_SUPPORTED, newer than mingw-w64's headers.
    constexpr DWORD directoryNotSupported = 336;
    return systemErrorText(directoryNotSupported,
                           QStringLiteral("Operácia nie je podporovaná pre priečinok."));
}

QString notFolderText() {
    return systemErrorText(ERROR_DIRECTORY);
}

void clearLastError() {
    ::SetLastError(NO_ERROR);
}

std::optional<QString> lastErrorText() {
    const DWORD error = ::GetLastError();
    if (error == NO_ERROR)
        return std::nullopt;
    return systemErrorText(error);
}

// %LOCALAPPDATA% is the user's own: its folders are created for the user alone by Windows.
QString stateFolderPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zumetra"));
}

Result<FileStatus, FileError> fileStatus(const QString& fileName, Links links) {
    if (isDeviceName(fileName))
        return FileStatus{};
    const HANDLE file =
        ::CreateFileW(win32Path(fileName).c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, shareAll,
                      nullptr, OPEN_EXISTING, openFlags(links), nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failure{errorOf(::GetLastError())};
    const FileHandle closer(reinterpret_cast<std::intptr_t>(file), links);
    return statusOf(file, links);
}

Result<FileHandle, FileError> FileHandle::open(const QString& fileName, Access access,
                                               Links links) {
    if (isDeviceName(fileName))
        return Failure{FileError{notRegularFileText()}};
    // Read as the log reads: other programs may read the file meanwhile, not write it. A probe
    // for writing lets every other program go on as it was.
    const HANDLE file =
        ::CreateFileW(win32Path(fileName).c_str(),
                      (access == Access::Read ? GENERIC_READ : GENERIC_WRITE) | READ_CONTROL,
                      access == Access::Read ? FILE_SHARE_READ : shareAll, nullptr, OPEN_EXISTING,
                      openFlags(links), nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failure{errorOf(::GetLastError())};
    return FileHandle(reinterpret_cast<std::intptr_t>(file), links);
}

FileHandle::~FileHandle() {
    if (native_ != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(native_));
}

Result<void, FileError> FileHandle::close() {
    if (!::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(native_, -1))))
        return Failure{errorOf(::GetLastError())};
    return {};
}

Result<FileStatus, FileError> FileHandle::status() const {
    return statusOf(reinterpret_cast<HANDLE>(native_), links_);
}

Result<qint64, FileError> FileHandle::read(char* data, qint64 size) {
    DWORD done = 0;
    const DWORD part = static_cast<DWORD>(std::min<qint64>(size, 1 << 20));
    if (!::ReadFile(reinterpret_cast<HANDLE>(native_), data, part, &done, nullptr)) {
        const DWORD error = ::GetLastError();
        // A pipe whose writer is gone ends like a file.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return qint64{0};
        return Failure{errorOf(error)};
    }
    return qint64{done};
}

// The temporary file gets the folder's inherited access, as any new file there does; a file that
// replaces another gets the old one's access list, owner and attributes from ReplaceFileW.
Result<void, FileError> replaceFile(const QString& fileName, std::string_view bytes,
                                    Sharing sharing, const Expectation& expected) {
    const Result<FileStatus, FileError> before = fileStatus(fileName);
    if (!before && !before.error().noSuchFile)
        return Failure{before.error()};
    const bool existed = before.ok();
    if (existed && !expected.allows(before.value().stamp))
        return changedMeanwhile();
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    // A name another program took meanwhile is no failure: the next one is tried.
    for (int attempt = 0; created == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = win32Path(temporaryFileName(fileName));
        // No other program may open it while it is written.
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return Failure{errorOf(::GetLastError())};
    }
    if (created == INVALID_HANDLE_VALUE)
        return Failure{errorOf(ERROR_FILE_EXISTS)};
    FileHandle file(reinterpret_cast<std::intptr_t>(created), Links::DoNotFollow);
    const auto fail = [&](const FileError& error) {
        if (file.native_ != -1)
            static_cast<void>(file.close());
        ::DeleteFileW(temporary.c_str());
        return Failure{error};
    };
    if (const Result<void, FileError> written = writeAll(created, bytes); !written)
        return fail(written.error());
    // On the disk before its name is, so a power cut leaves the old file or the new one whole.
    if (!::FlushFileBuffers(created))
        return fail(errorOf(::GetLastError()));
    if (const Result<void, FileError> closed = file.close(); !closed)
        return fail(closed.error());

    runBeforeTakingName();
    const std::wstring target = win32Path(fileName);
    if (!existed && expected.kind != Expectation::Kind::Anything) {
        // Nothing was there: a file that appeared meanwhile keeps its name.
        if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
            return {};
        const DWORD error = ::GetLastError();
        return fail(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                        ? changedMeanwhile().reason
                        : errorOf(error));
    }
    if (existed) {
        const Result<FileStatus, FileError> now = fileStatus(fileName);
        if (now ? !expected.allows(now.value().stamp) : expected.kind == Expectation::Kind::NoFile)
            return fail(changedMeanwhile().reason);
        if (now && sharing == Sharing::AsTheOldFile) {
            takeAttributes(target, temporary);
            if (replacedOnceFree([&] {
                    return ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                          nullptr) != FALSE;
                }))
                return {};
            // Gone since it was checked: the new file takes the free name below.
            if (::GetLastError() != ERROR_FILE_NOT_FOUND)
                return fail(errorOf(::GetLastError()));
        }
    }
    if (!replacedOnceFree([&] {
            return ::MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        }))
        return fail(errorOf(::GetLastError()));
    return {};
}

} // namespace zumetra
