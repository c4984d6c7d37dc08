// SPDX-License-Identifier: MIT
// A window program started from a console has no standard handles; started with a pipe or a
// file as its output it has them, and the C runtime writes to them as it does for zumetra-cli.
#include "shell/platform/StandardStreams.h"

#include <QString>
#include <cstdio>
#include <string>
#include <windows.h>

namespace zumetra {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != FALSE;
}

// The console of the process that started this one, once for both streams.
HANDLE parentConsole() {
    static const HANDLE console = [] {
        if (!::AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

} // namespace

void writeToStandardStream(StandardStream stream, const QString& text) {
    const bool output = stream == StandardStream::Output;
    HANDLE handle = ::GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        handle = parentConsole();
    if (handle == INVALID_HANDLE_VALUE)
        return;
    // A console shows characters whatever its code page, and ends a line at LF.
    if (isConsole(handle)) {
        const std::wstring characters = text.toStdWString();
        DWORD written = 0;
        ::WriteConsoleW(handle, characters.data(), static_cast<DWORD>(characters.size()), &written,
                        nullptr);
        return;
    }
    std::FILE* file = output ? stdout : stderr;
    std::fputs(text.toUtf8().constData(), file);
    std::fflush(file);
}

} // namespace zumetra
