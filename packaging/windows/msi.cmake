# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the MSI package for all users from the deployed folder, with msitools' wixl: every file
# of the folder into Program Files\TIBRANOK, a Start-menu shortcut for every user and an entry in
# "Apps & features" with the icon, the publisher and the version.
#   cmake -DSTAGE=<deployed folder> -DVERSION=<x.y.z> -DICON=<tibranok.ico> -DWIXL=<wixl>
#         -DOUT=<TIBRANOK-x.y.z.msi> -P msi.cmake
#
# The UpgradeCode names TIBRANOK for ever: a package of another version with the same code
# replaces the installed one (a major upgrade, the old version removed first). The ProductCode
# and every component's code are derived from it, the version and the file's path, so the same
# version built twice is the same product: installing it again changes nothing.
cmake_policy(VERSION 3.25)
set(upgrade_code 2A6048D1-B3E2-423F-9761-322AE3008925)
foreach(variable STAGE VERSION ICON WIXL OUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "msi.cmake needs -D${variable}=")
    endif()
endforeach()
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${VERSION}" TYPE SHA1 UPPER)

# One component a file, each in the folder it is deployed in.
file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(folders "")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)

function(identifier prefix text result)
    string(MAKE_C_IDENTIFIER "${text}" id)
    set(${result} "${prefix}_${id}" PARENT_SCOPE)
endfunction()

set(tree "")
set(references "")
foreach(folder IN LISTS folders)
    if(folder STREQUAL "")
        set(open "")
        set(close "")
    elseif(folder MATCHES "/")
        message(FATAL_ERROR "${folder}: the package knows folders one level deep only")
    else()
        identifier(d "${folder}" folder_id)
        get_filename_component(name "${folder}" NAME)
        set(open "          <Directory Id=\"${folder_id}\" Name=\"${name}\">\n")
        set(close "          </Directory>\n")
    endif()
    string(APPEND tree "${open}")
    foreach(file IN LISTS files)
        get_filename_component(file_folder "${file}" DIRECTORY)
        if(NOT file_folder STREQUAL folder)
            continue()
        endif()
        identifier(c "${file}" component_id)
        identifier(f "${file}" file_id)
        string(UUID guid NAMESPACE ${upgrade_code} NAME "file ${file}" TYPE SHA1 UPPER)
        string(APPEND tree
            "          <Component Id=\"${component_id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
            "            <File Id=\"${file_id}\" Source=\"${STAGE}/${file}\" KeyPath=\"yes\"/>\n"
            "          </Component>\n")
        string(APPEND references "      <ComponentRef Id=\"${component_id}\"/>\n")
    endforeach()
    string(APPEND tree "${close}")
endforeach()
if(NOT "tibranok.exe" IN_LIST files)
    message(FATAL_ERROR "${STAGE} holds no tibranok.exe")
endif()
string(UUID shortcut_guid NAMESPACE ${upgrade_code} NAME "start menu shortcut" TYPE SHA1 UPPER)

get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
get_filename_component(out_dir "${OUT}" DIRECTORY)
configure_file("${here}/tibranok.wxs.in" "${out_dir}/tibranok-${VERSION}.wxs" @ONLY)
execute_process(COMMAND "${WIXL}" --arch x64 --output "${OUT}" "${out_dir}/tibranok-${VERSION}.wxs"
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "wixl failed")
endif()
