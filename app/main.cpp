// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <QApplication>

// Runs the program: scale rounding is set before QApplication exists, and the window is destroyed
// before EndBeforeTeardown.
int main(int argc, char* argv[]) {
    app::ChooseScaleRounding();
    QApplication application(argc, argv);
    auto running = app::Start(application);
    const int code = QApplication::exec();
    running.reset();
    app::EndBeforeTeardown(code);
    return code;
}
