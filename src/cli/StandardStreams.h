// SPDX-License-Identifier: MIT
#pragma once
// Windows' side of the standard streams; elsewhere they need nothing before the first byte.
// - A console shows output in its own code page, not UTF-8, unless told; it gets its own back
//   when the run ends.
// - Input from a pipe or file is read as bytes, as on Linux: text mode would stop at a Ctrl+Z
//   byte. From a console, Ctrl+Z still ends the input as Windows users type it.
// - Ctrl+C and Ctrl+Break end the run where it stands, as SIGINT does on Linux. Left to
//   Windows' own handler, the exit would flush standard output while the thread that held it
//   is already gone.
#ifdef _WIN32
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace zumetra {

#ifdef _WIN32
namespace detail {
inline UINT consoleCodePage = 0;

inline void restoreConsoleCodePage() {
    if (consoleCodePage != 0)
        SetConsoleOutputCP(consoleCodePage);
}

inline BOOL WINAPI endOnInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    restoreConsoleCodePage();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}
} // namespace detail
#endif

inline void prepareStandardStreams() {
#ifdef _WIN32
    detail::consoleCodePage = GetConsoleOutputCP();
    if (detail::consoleCodePage != 0 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(detail::restoreConsoleCodePage);
    else
        detail::consoleCodePage = 0;
    if (!_isatty(_fileno(stdin)))
        _setmode(_fileno(stdin), _O_BINARY);
    SetConsoleCtrlHandler(detail::endOnInterrupt, TRUE);
#endif
}

} // namespace zumetra
