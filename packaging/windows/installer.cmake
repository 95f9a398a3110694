# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the installer from the deployed folder, with the folder's size for "Apps & features" and
# the list of what the uninstaller removes: exactly the folder's files, then its folders, as
# the installer put them there.
#   cmake -DSTAGE=<deployed folder> -DMAKENSIS=<makensis> -DNSI=<configured installer.nsi> -P installer.cmake
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(bytes 0)
set(removal "")
set(folders "")
foreach(file IN LISTS files)
    file(SIZE "${STAGE}/${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
    string(REPLACE "/" "\\" windows_file "${file}")
    string(APPEND removal "    Delete \"$INSTDIR\\${windows_file}\"\n")
    get_filename_component(folder "${file}" DIRECTORY)
    if(NOT folder STREQUAL "" AND NOT folder IN_LIST folders)
        list(APPEND folders "${folder}")
    endif()
endforeach()
# The deepest folders first, each removed only once empty.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND removal "    RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
get_filename_component(nsi_dir "${NSI}" DIRECTORY)
file(WRITE "${nsi_dir}/uninstall-files.nsh" "${removal}")
execute_process(COMMAND "${MAKENSIS}" -V2 "-DSIZE_KB=${kib}"
                        "-DUNINSTALL_FILES=${nsi_dir}/uninstall-files.nsh" "${NSI}"
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "deployed folder ${kib} KiB")
