// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundledfonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace app {

void AddBundledFonts() {
    // Fonts a build carries as resources (none does today: the system's are used).
    QDirIterator fonts(QStringLiteral(":/fonts"));
    while (fonts.hasNext()) {
        QFontDatabase::addApplicationFont(fonts.next());
    }
}

} // namespace app
