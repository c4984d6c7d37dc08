# SPDX-License-Identifier: MIT
# What a build for Windows needs beside the compilers: the DLLs its programs load, and wine to run
# them while building and testing.

# The mingw runtime DLLs, found where the compiler itself finds them.
set(ZUMETRA_MINGW_RUNTIME_DLLS "")
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${dll}")
    endif()
    file(REAL_PATH ${path} path)
    list(APPEND ZUMETRA_MINGW_RUNTIME_DLLS ${path})
endforeach()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(dll_dirs "")
    foreach(dll IN LISTS ZUMETRA_MINGW_RUNTIME_DLLS)
        cmake_path(GET dll PARENT_PATH dir)
        list(APPEND dll_dirs ${dir})
    endforeach()
    if(QT_WIN_PREFIX)
        list(APPEND dll_dirs ${QT_WIN_PREFIX}/bin)
    endif()
    list(REMOVE_DUPLICATES dll_dirs)
    string(REPLACE ";" ":" dll_dirs "${dll_dirs}")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh;${PROJECT_BINARY_DIR}/wine;${dll_dirs}")
endif()

# Each program carries its version and icon as a resource.
enable_language(RC)
