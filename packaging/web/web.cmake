# SPDX-License-Identifier: GPL-3.0-or-later
# What every target of the browser build is compiled and linked with. Included from the top
# CMakeLists.txt when the toolchain is emscripten's.

# The run-time's errors are C++ exceptions, caught in the exercise screen before they reach the
# page: emscripten's own, the kind its C++ library comes built for in Debian's package (whose
# frozen cache has no library built for WebAssembly's exceptions).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the tests run: CTest starts each through packaging/web/web-run, in node.
set(TIBRANOK_WEB_RUN ${CMAKE_CURRENT_LIST_DIR}/web-run)
