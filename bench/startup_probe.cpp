// SPDX-License-Identifier: GPL-3.0-or-later
// Starts exactly as the program does, then quits once the window has been painted.
#include "app/startup.h"
#include "quitafterpaint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    app::ChooseScaleRounding();
    QApplication application(argc, argv);
    const auto running = app::Start(application);
    QuitAfterFirstPaint quit;
    running->fm->installEventFilter(&quit);
    return QApplication::exec();
}
