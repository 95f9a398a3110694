// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the site's first frame is measured against (bench/floor.cpp, linked as the program
// is) carries the design's font as the program does, and adds it as the program starts: Qt for
// WebAssembly brings no font of its own here, and a floor that drew no text would start sooner
// for that alone.
#include "app/bundledfonts.h"

#include <QCoreApplication>

namespace {

void AddBundledFonts() {
    app::AddBundledFonts();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(AddBundledFonts)
