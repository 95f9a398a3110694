// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "translations.h"

#include "platform/fpu.h"
#include "ui/accessibleinterfaces.h"

#include <QApplication>
#include <QLocale>

namespace app {

std::unique_ptr<Running> Start(QApplication& application) {
    platform::UseExtendedPrecision(); // the calculators' results are extended ones
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tibranok.tibranok"));
    InstallQtTranslations(application);
    ui::InstallAccessibleInterfaces();
    auto running = std::make_unique<Running>();
    running->fm = std::make_unique<ui::TFm>(running->boxes, NumberFormatOf(QLocale::system()));
    // The program speaks French: that is the language it tells assistive technologies. The
    // number format has been read from the user's locale above.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    running->boxes.SetOwner(running->fm.get());
    running->fm->show();
    return running;
}

platform::NumberFormat NumberFormatOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return platform::NumberFormatWithSeparator(point.size() == 1 ? point.front().unicode() : 0);
}

} // namespace app
