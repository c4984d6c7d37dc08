// SPDX-License-Identifier: MIT
#pragma once
// Windows' side of the standard streams and the console; elsewhere they need nothing.
// - A console shows output in its own code page, not UTF-8, unless told; it gets its own back
//   when the run ends. It must also get whole characters: the C runtime's text mode converts
//   each byte on its way to a console, and an unbuffered stream writes byte by byte, so there
//   the streams are binary (the console starts a new line at an LF by itself) and buffered
//   (Linux answers --batch from a terminal at the end of the input, too).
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

// At exit standard error still holds its buffer: it goes out in UTF-8 first.
inline void restoreConsoleAtExit() {
    std::fflush(stderr);
    restoreConsoleCodePage();
}

inline bool isConsole(std::FILE* stream) {
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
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

inline void prepareWindowsConsole() {
#ifdef _WIN32
    detail::consoleCodePage = GetConsoleOutputCP();
    if (detail::consoleCodePage != 0 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(detail::restoreConsoleAtExit);
    else
        detail::consoleCodePage = 0;
    for (std::FILE* stream : {stdout, stderr}) {
        if (detail::isConsole(stream)) {
            _setmode(_fileno(stream), _O_BINARY);
            std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
        }
    }
    if (!detail::isConsole(stdin))
        _setmode(_fileno(stdin), _O_BINARY);
    SetConsoleCtrlHandler(detail::endOnInterrupt, TRUE);
#endif
}

} // namespace zumetra
