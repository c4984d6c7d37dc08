# SPDX-License-Identifier: MIT
# Installs the build into a folder of its own and packs that folder twice: as NAME.zip and as
# the installer NAME-setup.exe, both in BUILD_DIR.
set(stage_root ${BUILD_DIR}/package-stage)
set(stage ${stage_root}/${NAME})
file(REMOVE_RECURSE ${stage_root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                COMMAND_ERROR_IS_FATAL ANY)
# The DLLs beside the programs come with their debugging sections (libstdc++'s are most of it).
file(GLOB_RECURSE dlls ${stage}/*.dll)
foreach(dll IN LISTS dlls)
    execute_process(COMMAND ${STRIP} --strip-debug ${dll} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The uninstaller removes what was installed, by name, deepest folders last.
file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
file(GLOB_RECURSE dirs RELATIVE ${stage} LIST_DIRECTORIES true ${stage}/*)
list(REMOVE_ITEM dirs ${files})
list(SORT files)
list(SORT dirs ORDER DESCENDING)
set(removals "")
set(size 0)
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" windows_name "${file}")
    string(APPEND removals "Delete \"$INSTDIR\\${windows_name}\"\n")
    file(SIZE ${stage}/${file} file_size)
    math(EXPR size "${size} + ${file_size}")
endforeach()
foreach(dir IN LISTS dirs)
    string(REPLACE "/" "\\" windows_name "${dir}")
    string(APPEND removals "RMDir \"$INSTDIR\\${windows_name}\"\n")
endforeach()
set(file_list ${stage_root}/installed-files.nsh)
file(WRITE ${file_list} "${removals}")
math(EXPR size_kb "(${size} + 1023) / 1024")

set(zip ${BUILD_DIR}/${NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${NAME}
                WORKING_DIRECTORY ${stage_root} COMMAND_ERROR_IS_FATAL ANY)

set(installer ${BUILD_DIR}/${NAME}-setup.exe)
file(REMOVE ${installer})
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage}
                        -DOUTFILE=${installer} -DICON=${ICON} -DPROGRAM=${PROGRAM}
                        -DFILE_LIST=${file_list} -DSIZE_KB=${size_kb} ${NSIS_SCRIPT}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(package ${zip} ${installer})
    file(SIZE ${package} package_size)
    message(STATUS "${package}: ${package_size} bytes")
endforeach()
