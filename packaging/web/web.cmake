# SPDX-License-Identifier: GPL-3.0-or-later
# What every target of the browser build is compiled and linked with. Included from the top
# CMakeLists.txt when the toolchain is emscripten's.

# Debian's Qt leaves a static program's plugins out unless asked (a patch of its own for its
# shared build): without its platform plugin the program stops at once ('Could not find the Qt
# platform plugin "wasm"').
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# The run-time's errors are C++ exceptions, caught before they reach Qt's event loop:
# emscripten's JavaScript-based ones, the kind that combines with Asyncify (packaging/web/
# CMakeLists.txt); WebAssembly's own exceptions would stop QApplication::exec() from returning.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the tests run: CTest starts each through packaging/web/web-run, in node or, for a
# program that needs a page, in Chromium.
set(TIBRANOK_WEB_RUN ${CMAKE_CURRENT_LIST_DIR}/web-run)
