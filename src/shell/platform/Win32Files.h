// SPDX-License-Identifier: MIT
// What the Win32 sides of the file layer share: a name as Windows takes it whatever its length,
// and the system's own words for an error.
#pragma once

#include <QString>
#include <string>
#include <windows.h>

namespace zumetra {

// The \\?\ form of `fileName`, made whole (absolute, "." and ".." resolved) as Windows would.
std::wstring win32Path(const QString& fileName);
// The system's text for `error`, in the user's language; `unknown` where it has none.
QString systemErrorText(DWORD error, const QString& unknown = {});

} // namespace zumetra
