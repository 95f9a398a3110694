// SPDX-License-Identifier: GPL-3.0-or-later
// In the browser the program ends with its event loop: "Quitter" quits it, and the run-time is
// shut down then, whatever the browser still holds for Qt (its timers, its listeners), so that
// Qt's loader tells the page, which says so to the learner (index.html). Linked into the
// browser's program alone, and set up when the application object is made.
#include <QCoreApplication>

#include <emscripten.h>

namespace {

void EndWithTheEventLoop() {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { emscripten_force_exit(0); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(EndWithTheEventLoop)
