// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "bundledfonts.h"
#include "lastframe.h"
#include "translations.h"

#include "platform/fpu.h"
#include "ui/accessibleinterfaces.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace app {

void ChooseScaleRounding() {
    // The window is a fixed grid of one-pixel frames, bars and boxes. Drawn at a fractional
    // factor (1.25, 1.5) its lines land between pixels: a frame's edge is drawn on one pixel or
    // two, or not at all, and boxes of one size differ by a pixel. Rounded to a whole factor,
    // every line and box is drawn as designed: at 125 % the window keeps its designed size, at
    // 150 % it is drawn at twice that, and it is moved to fit the screen where it must be.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

std::unique_ptr<Running> Start(QApplication& application) {
    platform::UseExtendedPrecision(); // the calculators' results are extended ones
    // The boxes' title, named here rather than taken from the program's file name, so that it
    // is the same everywhere.
    QCoreApplication::setApplicationName(QStringLiteral("tibranok"));
    AddBundledFonts();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tibranok.tibranok"));
    InstallQtTranslations(application);
    ui::InstallAccessibleInterfaces();
    WaitForLastFrameOnClose();
    auto running = std::make_unique<Running>();
    running->fm = std::make_unique<ui::TFm>(running->boxes, NumberFormatOf(QLocale::system()));
    // The program speaks French: that is the language it tells assistive technologies. The
    // number format has been read from the user's locale above.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    running->boxes.SetOwner(running->fm.get());
    running->fm->show();
    return running;
}

void EndBeforeTeardown(int code) {
    // Qt's Wayland client can hang for ever while the application object is destroyed: the
    // display's destructor stops its event thread and waits for it, and the thread may be
    // waiting in wl_display_read_events for a read that no one makes any more (seen with
    // Debian 12's Qt 6.4 under weston, about once in twenty quits: the window gone, the process
    // left running). Once the window is destroyed nothing of the program needs tearing down,
    // so on Wayland the process ends here; the compositor drops the connection with it.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

platform::NumberFormat NumberFormatOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return platform::NumberFormatWithSeparator(point.size() == 1 ? point.front().unicode() : 0);
}

} // namespace app
