# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the installer from the deployed folder, with the folder's size for "Apps & features".
#   cmake -DSTAGE=<deployed folder> -DMAKENSIS=<makensis> -DNSI=<configured installer.nsi> -P installer.cmake
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE files "${STAGE}/*")
set(bytes 0)
foreach(file IN LISTS files)
    file(SIZE "${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(COMMAND "${MAKENSIS}" -V2 "-DSIZE_KB=${kib}" "${NSI}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "deployed folder ${kib} KiB")
