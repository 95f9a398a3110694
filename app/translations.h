// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QLocale;

namespace app {

// In a French locale, Qt's own texts (the boxes' buttons, the edit boxes' context menus) are
// shown in French as well. The program's own texts are French in every locale. Returns whether a
// translation was installed.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

} // namespace app
