// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qtmessageboxes.h"
#include "ui/jouer.h"

#include <memory>

class QApplication;
class QLocale;

namespace app {

// What start-up builds once the application object exists: the boxes and the window, shown.
struct Running {
    QtMessageBoxes boxes;
    std::unique_ptr<ui::TFm> fm;
};

// How the display's scale is applied to the window, set before the application object exists.
void ChooseScaleRounding();

std::unique_ptr<Running> Start(QApplication& application);

// Called once the event loop has ended and the window is gone: on Wayland the process ends
// there with CODE, before the application object is destroyed (see startup.cpp); elsewhere it
// returns and the program ends as usual.
void EndBeforeTeardown(int code);

// The number conventions of a Qt locale (the user's, at start-up).
platform::NumberFormat NumberFormatOf(const QLocale& locale);

} // namespace app
