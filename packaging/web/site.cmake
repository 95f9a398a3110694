# SPDX-License-Identifier: GPL-3.0-or-later
# The last step of making a site folder, once its other files are in it: the page, its window's
# elements and places written in (WINDOW: window.html and window.css, from the design), its
# script, and the service worker, which lists every file and is named by the program's version
# and a digest of them all; then the larger files precompressed beside themselves (gzip -9 and
# brotli -q 11), for a server that sends such a file as it is (nginx's gzip_static and
# brotli_static, Apache's rewrite to it): the worker lists what the page fetches, not these.
# PROGRAM OFF makes the floor: the same page, its window scaled and placed by start.js as the
# site's is, with no program: start.js fetches nothing after the first frame.
#   cmake -DSITE=... -DVERSION=... -DPROGRAM=ON|OFF -DWIDTH=... -DHEIGHT=... -DWEB=web/ -DWINDOW=html;css -P site.cmake
foreach(variable IN ITEMS SITE VERSION PROGRAM WIDTH HEIGHT WEB WINDOW)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "site.cmake needs -D${variable}=")
    endif()
endforeach()

list(GET WINDOW 0 window_html)
list(GET WINDOW 1 window_css)
file(READ ${window_html} TIBRANOK_WINDOW_HTML)
file(READ ${window_css} TIBRANOK_WINDOW_CSS)
string(STRIP "${TIBRANOK_WINDOW_HTML}" TIBRANOK_WINDOW_HTML)
set(TIBRANOK_WINDOW_WIDTH ${WIDTH})
set(TIBRANOK_WINDOW_HEIGHT ${HEIGHT})
set(TIBRANOK_VERSION ${VERSION})
set(TIBRANOK_SCRIPTS "<script src=\"start.js\" defer></script>")
if(PROGRAM)
    # The WebAssembly build's loader, or where WebAssembly is refused the JavaScript build (start.js).
    set(TIBRANOK_PROGRAM_FILES "webAssemblyAllowed ? 'tibranok.js' : 'tibranok-js.js', 'page.js'")
    configure_file(${WEB}/page.js.in ${SITE}/page.js @ONLY)
else()
    set(TIBRANOK_PROGRAM_FILES "")
endif()
configure_file(${WEB}/start.js.in ${SITE}/start.js @ONLY)
configure_file(${WEB}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${WEB}/page.css.in ${SITE}/page.css @ONLY)
if(NOT PROGRAM)
    return()
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# The JavaScript build, which only browsers that refuse WebAssembly fetch, is kept as they fetch
# it (on demand), not with the rest at the first visit: the others' first visit stays as light.
set(on_demand tibranok-js.js)
list(REMOVE_ITEM files ${on_demand})
set(TIBRANOK_SITE_ON_DEMAND "['./${on_demand}']")
list(SORT files)
set(digests "")
set(listed "'./'")
foreach(file IN LISTS files on_demand)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(file IN LISTS files)
    string(APPEND listed ", './${file}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 12 digest)
set(TIBRANOK_SITE_VERSION "${VERSION}-${digest}")
set(TIBRANOK_SITE_FILES "[${listed}]")
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
message(STATUS "site version ${TIBRANOK_SITE_VERSION}")

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
file(GLOB compressed LIST_DIRECTORIES false ${SITE}/*.wasm ${SITE}/*.js ${SITE}/*.css ${SITE}/*.html
     ${SITE}/*.svg)
foreach(file IN LISTS compressed)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -f -k ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
