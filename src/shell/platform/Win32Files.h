// SPDX-License-Identifier: MIT
// What the Win32 sides of the file layer share: a name as Windows takes it whatever its length,
// the system's own words for an error, and a write that takes all it is given.
#pragma once

#include "core/Result.h"
#include "shell/platform/FileSystem.h"

#include <QString>
#include <string>
#include <string_view>
#include <windows.h>

namespace zumetra {

// The \\?\ form of `fileName`, made whole (absolute, "." and ".." resolved) as Windows would.
std::wstring win32Path(const QString& fileName);
// The system's text for `error`, in the user's language; `unknown` where it has none.
QString systemErrorText(DWORD error, const QString& unknown = {});
// All of `bytes`, or the system's reason (a full disk too).
Result<void, FileError> writeAll(HANDLE file, std::string_view bytes);

} // namespace zumetra
