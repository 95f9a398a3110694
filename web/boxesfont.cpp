// SPDX-License-Identifier: GPL-3.0-or-later
// In the browser there is no desktop whose look the message boxes would take (on the desktop
// they keep its font, as its own boxes do): they are drawn as part of the window, in the
// window's font, at the size Qt gives them. Linked into the browser's program alone, and set up
// once the event loop runs, when the window is made (it sets the application's font aside
// while it makes its controls).
#include "ui/jouer.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

namespace {

void BoxesInTheWindowsFont() {
    QTimer::singleShot(0, qApp, [] {
        QFont font = QApplication::font("QMessageBox");
        font.setFamilies({ui::DesignFamily()});
        QApplication::setFont(font, "QMessageBox");
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(BoxesInTheWindowsFont)
