# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time: copies beside tibranok.exe every DLL that it and its plugins load,
# directly or through another DLL, as their import tables say (MinGW's objdump), except those
# Windows itself provides. Windows matches DLL names whatever their case, and so does this;
# file(GET_RUNTIME_DEPENDENCIES) lowers the names and then misses Qt6Core.dll on a
# case-sensitive file system.
cmake_policy(VERSION 3.25)

# Every DLL of the searched folders, by its lower-case name; the first folder wins.
foreach(folder IN LISTS TIBRANOK_DLL_FOLDERS)
    file(GLOB dlls "${folder}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT DEFINED "found_${name}")
            set("found_${name}" "${dll}")
        endif()
    endforeach()
endforeach()

set(system_dlls advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 dwmapi dwrite
    dxgi gdi32 imm32 iphlpapi kernel32 mpr msvcrt netapi32 normaliz ntdll ole32 oleaut32 rpcrt4
    secur32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm winspool ws2_32
    wtsapi32)
set(queue "${TIBRANOK_EXE}" ${TIBRANOK_PLUGINS})
set(deployed)
while(queue)
    list(POP_FRONT queue file)
    execute_process(COMMAND "${TIBRANOK_OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objdump cannot read ${file}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" name)
        if(DEFINED "found_${name}")
            set(dll "${found_${name}}")
            if(NOT dll IN_LIST deployed)
                list(APPEND deployed "${dll}")
                list(APPEND queue "${dll}")
            endif()
        elseif(NOT name MATCHES "^(api|ext)-ms-")
            string(REGEX REPLACE "\\.(dll|drv)$" "" base "${name}")
            if(NOT base IN_LIST system_dlls)
                message(FATAL_ERROR "${file} loads ${name}, which was found nowhere")
            endif()
        endif()
    endforeach()
endwhile()
list(SORT deployed)
file(INSTALL ${deployed} DESTINATION "${CMAKE_INSTALL_PREFIX}")

# cmake --install --strip strips the program; the DLLs and plugins copied beside it likewise.
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE copied "${CMAKE_INSTALL_PREFIX}/*.dll")
    foreach(dll IN LISTS copied)
        execute_process(COMMAND "${TIBRANOK_STRIP}" --strip-unneeded "${dll}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "cannot strip ${dll}")
        endif()
    endforeach()
endif()
