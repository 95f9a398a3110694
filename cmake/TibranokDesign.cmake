# SPDX-License-Identifier: GPL-3.0-or-later
# The facts of the window's design that the build, the tests and the installers' checks share,
# each written here once.

# The window's client area as designed, in pixels. The window (ui/windowsize.h, generated), its
# tests, the start-up floor and the checks of the real and the installed program read it.
set(TIBRANOK_WINDOW_WIDTH 583)
set(TIBRANOK_WINDOW_HEIGHT 348)
set(TIBRANOK_WINDOW_SIZE ${TIBRANOK_WINDOW_WIDTH}x${TIBRANOK_WINDOW_HEIGHT})

# tibranok_scale_factor(DPI VARIABLE): the whole factor the window is drawn at on a screen of
# DPI dots per inch (96 at 100 %): the scale rounded to the nearest whole number, halves up, as
# the program asks Qt to round it (app/startup.cpp). The tests at a display scale check the
# program against it.
function(tibranok_scale_factor dpi variable)
    math(EXPR factor "(${dpi} * 2 + 96) / 192")
    if(factor LESS 1)
        set(factor 1)
    endif()
    set(${variable} ${factor} PARENT_SCOPE)
endfunction()

# The display scales the Windows build is tested at: 125 % and 150 %.
set(TIBRANOK_TESTED_DPIS 120 144)
