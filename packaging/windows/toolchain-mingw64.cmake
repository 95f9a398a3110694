# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 toolchain, in its posix thread
# model (the one Qt needs). Used to build Qt itself and, through Qt's own toolchain file,
# TIBRANOK.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TIBRANOK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIBRANOK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIBRANOK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TIBRANOK_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TIBRANOK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
