# SPDX-License-Identifier: MIT
# Installs the build into a folder of its own and packs that folder twice: as NAME.zip and as
# the installer NAME-setup.exe, both in BUILD_DIR.
set(stage_root ${BUILD_DIR}/package-stage)
set(stage ${stage_root}/${NAME})
file(REMOVE_RECURSE ${stage_root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                COMMAND_ERROR_IS_FATAL ANY)
# The DLLs beside the programs come with their symbols and debugging sections (libstdc++'s and
# Qt's are most of it); the loader needs neither.
file(GLOB_RECURSE dlls ${stage}/*.dll)
foreach(dll IN LISTS dlls)
    execute_process(COMMAND ${STRIP} --strip-all ${dll} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The uninstaller removes what was installed, by name, deepest folders last; the installer
# records the names too, so that a later version's uninstaller removes them as well.
file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
file(GLOB_RECURSE dirs RELATIVE ${stage} LIST_DIRECTORIES true ${stage}/*)
list(REMOVE_ITEM dirs ${files})
list(SORT files)
list(SORT dirs ORDER DESCENDING)
set(removals "")
set(records "")
set(size 0)
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" windows_name "${file}")
    string(APPEND removals "Delete \"$INSTDIR\\${windows_name}\"\n")
    string(APPEND records "FileWrite $0 \"${windows_name}$\\r$\\n\"\n")
    file(SIZE ${stage}/${file} file_size)
    math(EXPR size "${size} + ${file_size}")
endforeach()
set(own_folders "")
foreach(dir IN LISTS dirs)
    string(REPLACE "/" "\\" windows_name "${dir}")
    string(APPEND removals "RMDir \"$INSTDIR\\${windows_name}\"\n")
    # A folder of the program's own (plugins, translations, licences) goes whole, with what
    # any version put in it.
    if(NOT windows_name MATCHES "\\\\")
        string(APPEND own_folders "RMDir /r \"$INSTDIR\\${windows_name}\"\n")
    endif()
endforeach()
set(file_list ${stage_root}/installed-files.nsh)
file(WRITE ${file_list} "${removals}")
set(record_list ${stage_root}/record-files.nsh)
file(WRITE ${record_list} "${records}")
set(own_folder_list ${stage_root}/own-folders.nsh)
file(WRITE ${own_folder_list} "${own_folders}")
math(EXPR size_kb "(${size} + 1023) / 1024")

set(zip ${BUILD_DIR}/${NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${NAME}
                WORKING_DIRECTORY ${stage_root} COMMAND_ERROR_IS_FATAL ANY)

set(installer ${BUILD_DIR}/${NAME}-setup.exe)
file(REMOVE ${installer})
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage}
                        -DOUTFILE=${installer} -DICON=${ICON} -DPROGRAM=${PROGRAM}
                        -DFILE_LIST=${file_list} -DRECORD_LIST=${record_list}
                        -DOWN_FOLDERS=${own_folder_list} -DSIZE_KB=${size_kb}
                        -DDESCRIPTION=${DESCRIPTION} -DCOPYRIGHT=${COPYRIGHT} -DWEB=${WEB}
                        ${NSIS_SCRIPT}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(package ${zip} ${installer})
    file(SIZE ${package} package_size)
    message(STATUS "${package}: ${package_size} bytes")
endforeach()
