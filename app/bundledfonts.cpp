// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundledfonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace app {

void AddBundledFonts() {
    // The browser has no fonts for Qt to find: its build carries the design's as resources.
    // Elsewhere there are none, and the system's are used.
    QDirIterator fonts(QStringLiteral(":/fonts"));
    while (fonts.hasNext()) {
        QFontDatabase::addApplicationFont(fonts.next());
    }
}

} // namespace app
