// SPDX-License-Identifier: MIT
#pragma once
// Windows passes the arguments in the ANSI code page: they are taken again from the wide command
// line as UTF-8, what Linux passes and the output is in. Elsewhere this does nothing.
#ifdef _WIN32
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

inline void takeUtf8Arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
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
#endif
}

} // namespace zumetra
