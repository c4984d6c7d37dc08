// SPDX-License-Identifier: MIT
#pragma once
// Windows' side of the arguments and the standard streams; elsewhere they need nothing.
// - The arguments arrive in the ANSI code page: they are taken again from the wide command line
//   as UTF-8, what Linux passes and the output is in.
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
#include <string>
#include <vector>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The C runtime's own split of the wide command line, by the same rules as argv's; its last
// argument is the runtime's struct of one int.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand,
                              int* startInfo);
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

inline void takeUtf8Arguments(int argc, char** argv) {
    static std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    int startInfo = 0;
    if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) != 0 || count != argc)
        return;
    arguments.resize(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        if (size <= 0)
            return;
        arguments[i].resize(static_cast<std::size_t>(size - 1));
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arguments[i].data(), size, nullptr, nullptr);
    }
    for (int i = 0; i < argc; ++i)
        argv[i] = arguments[i].data();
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

inline void prepareArgumentsAndStreams([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    detail::takeUtf8Arguments(argc, argv);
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
