// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace app {

// Qt's own texts (the boxes' buttons, the edit boxes' context menus) are shown in French, as
// the program's own texts are, whatever the user's locale; only the decimal separator follows
// the locale. Returns whether the translation was found and installed.
bool InstallQtTranslations(QCoreApplication& application);

} // namespace app
