// SPDX-License-Identifier: MIT
// The file calls of the operating system behind one small interface. FileSystem_posix.cpp and
// FileSystem_win.cpp are its two sides, and the build takes one; every failure comes back with
// the system's own reason.
#pragma once

#include "core/Result.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zumetra {

// Why a call failed, in the system's words.
struct FileError {
    QString text;
    // The name does not exist, or a folder on its way does not.
    bool noSuchFile = false;
    // A replace found another file at the name than it expected, and left it as it was.
    bool changedMeanwhile = false;
};

// The system's words for the reasons this program finds itself.
QString isFolderText();
QString notFolderText();
// The program's own, where the system has no words: a device, a FIFO, a socket.
QString notRegularFileText();

// For a library call that keeps no reason of its own: the system's words for the error of the
// last call that failed since clearLastError(); none when there was none.
void clearLastError();
std::optional<QString> lastErrorText();

enum class FileKind {
    Regular,
    Folder,
    // A device, a FIFO, a socket, or a symbolic link that was not followed.
    Other
};

// A file as this program last read or wrote it, to notice when another program changed it: the
// device and inode (on Windows the volume serial number and the file index), the size and the
// last write.
struct FileStamp {
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch, UTC
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct FileStatus {
    FileKind kind = FileKind::Other;
    FileStamp stamp;
    bool ownedByMe = false;
};

// What a replace expects to find at the name when it takes it.
struct Expectation {
    enum class Kind {
        // Whatever is there: a file of this program's own.
        Anything,
        // Nothing: a file that appears meanwhile is kept.
        NoFile,
        // The file with `stamp`; another one, or this one changed, is kept. When it is gone,
        // a file that appears meanwhile is kept.
        TheFile
    };
    Kind kind = Kind::Anything;
    FileStamp stamp;

    // Whether a file found there now, as `now` tells, may be replaced.
    bool allows(const FileStamp& now) const;
};

enum class Links { Follow, DoNotFollow };

Result<FileStatus, FileError> fileStatus(const QString& fileName, Links links = Links::Follow);

// Who may read a file that replaceFile writes.
enum class Sharing {
    // The old file's access; a new file gets what the user gives new files.
    AsTheOldFile,
    // Only this user.
    Private
};

// An open file, closed when it goes. Never blocks on opening: a FIFO or a device opens at once,
// and its status says what it is.
class FileHandle {
public:
    enum class Access {
        Read,
        // Neither created nor emptied: the system's reason when the file cannot be written
        // (read-only, immutable, held by another program).
        Write
    };
    static Result<FileHandle, FileError> open(const QString& fileName, Access access,
                                              Links links = Links::Follow);

    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    Result<FileStatus, FileError> status() const;
    // At most `size` bytes; 0 at the end of the file.
    Result<qint64, FileError> read(char* data, qint64 size);

private:
    FileHandle(std::intptr_t native, Links links) : native_(native), links_(links) {}
    // Whether the system took everything written: its reason when it did not.
    Result<void, FileError> close();

    friend Result<FileStatus, FileError> fileStatus(const QString& fileName, Links links);
    friend Result<void, FileError> replaceFile(const QString& fileName, std::string_view bytes,
                                               Sharing sharing, const Expectation& expected);
    friend class PrivateFolder;

    std::intptr_t native_;
    Links links_;
};

// The one way a file is written, every write checked and flushed to the disk. Usually to a new
// file beside it, for this user alone and without a name until it is whole (where the file
// system allows; else a temporary name, temporaryFileName), which then takes the name: a kill
// leaves the old file and, at most for microseconds, a temporary name. With Sharing::AsTheOldFile
// the new file gets the old one's owner, group, mode and extended attributes (its ACL among
// them); where it cannot, or the old file has more hard links, the old file is kept and written
// in place after a backup copy beside it, removed once the write is on the disk. On any failure
// `fileName` is as it was, and nothing is left beside it. Whatever `fileName` names is replaced
// when `expected` allows it, so the caller checks what it is and resolves a symbolic link first.
Result<void, FileError> replaceFile(const QString& fileName, std::string_view bytes,
                                    Sharing sharing, const Expectation& expected = {});

// Tests play another program here: run by replaceFile once the new bytes are on the disk (or,
// writing in place, the backup copy), just before it checks the name again and takes it.
void setBeforeTakingName(std::function<void()> hook);

// ".NAME." and six letters or digits, in the folder of `fileName`, a new one at each call.
QString temporaryFileName(const QString& fileName);
// The file whose temporary file `fileName` is named as, in the same folder; none when the name
// has not that shape.
std::optional<QString> temporaryFileTarget(const QString& fileName);

// Where this program keeps what outlives it for this user: $XDG_STATE_HOME/zumetra
// (~/.local/state/zumetra); %LOCALAPPDATA%\Zumetra on Windows.
QString stateFolderPath();

} // namespace zumetra
