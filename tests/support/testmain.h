// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/startup.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN, ending as the program ends: on Wayland the process ends once the tests have run,
// before the application object is destroyed, where Qt's Wayland client can hang for ever
// (app::EndBeforeTeardown; seen with tst_messageboxes under weston on two busy cores, every test
// passed and the process left waiting on its display's event thread). Elsewhere it returns.
#define TIBRANOK_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[]) {                                                             \
        QApplication application(argc, argv);                                                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        const int failures = QTest::qExec(&test, argc, argv);                                      \
        app::EndBeforeTeardown(failures);                                                          \
        return failures;                                                                           \
    }
