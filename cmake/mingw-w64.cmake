# SPDX-License-Identifier: MIT
# 64-bit Windows with Debian's mingw-w64 cross compilers (posix threads, as the Qt for Windows in
# ../shared/windows was built with). QT_WIN_PREFIX names the unpacked Qt for Windows: Qt's
# packages are found there, everything else only under the mingw-w64 sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ZUMETRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${ZUMETRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${ZUMETRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${ZUMETRA_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${ZUMETRA_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${ZUMETRA_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_OBJDUMP /usr/bin/${ZUMETRA_MINGW_TRIPLE}-objdump CACHE FILEPATH "")
set(CMAKE_STRIP /usr/bin/${ZUMETRA_MINGW_TRIPLE}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ZUMETRA_MINGW_TRIPLE} ${QT_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
