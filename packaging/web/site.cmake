# SPDX-License-Identifier: GPL-3.0-or-later
# The last step of making the site folder, once its other files are in it: the page's script,
# which needs the program's size, and the service worker, which lists every file and is named
# by the program's version and a digest of them all; then the program, precompressed beside
# itself (gzip -9 and brotli -q 11), for a server that sends such a file as it is (nginx's
# gzip_static and brotli_static, Apache's rewrite to it): the worker lists what the page
# fetches, not these.
#   cmake -DSITE=... -DVERSION=... -DWIDTH=... -DHEIGHT=... -DARGUMENTS=... -DSCRIPT=page.js.in -DWORKER=sw.js.in -P site.cmake
# ARGUMENTS: the program's arguments, as a JSON array.
foreach(variable IN ITEMS SITE VERSION WIDTH HEIGHT ARGUMENTS SCRIPT WORKER)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "site.cmake needs -D${variable}=")
    endif()
endforeach()

file(SIZE ${SITE}/tibranok.wasm TIBRANOK_WASM_BYTES)
set(TIBRANOK_WINDOW_WIDTH ${WIDTH})
set(TIBRANOK_WINDOW_HEIGHT ${HEIGHT})
set(TIBRANOK_PROGRAM_ARGUMENTS ${ARGUMENTS})
configure_file(${SCRIPT} ${SITE}/page.js @ONLY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(listed "'./'")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND listed ", './${file}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 12 digest)
set(TIBRANOK_SITE_VERSION "${VERSION}-${digest}")
set(TIBRANOK_SITE_FILES "[${listed}]")
file(SHA256 ${SITE}/tibranok.wasm TIBRANOK_PROGRAM_DIGEST)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)
message(STATUS "site version ${TIBRANOK_SITE_VERSION}, ${TIBRANOK_WASM_BYTES} bytes of program")

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
foreach(file IN ITEMS tibranok.wasm tibranok.js)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
