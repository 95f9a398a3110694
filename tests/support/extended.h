// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// Valgrind runs x87 arithmetic in double precision, so a check that needs the full extended
// range or precision is skipped when CTest runs the program under it.
#define SKIP_UNDER_VALGRIND_IF(needsExtended)                                                      \
    do {                                                                                           \
        if ((needsExtended) && qEnvironmentVariableIsSet("TIBRANOK_UNDER_VALGRIND")) {             \
            QSKIP("valgrind computes extended values in double precision");                        \
        }                                                                                          \
    } while (false)
