// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/extended.h"

#include <QTest>

#include <cstdint>

// Valgrind runs x87 arithmetic in double precision, so a check that needs the full extended
// range or precision is skipped when CTest runs the program under it; natively it always runs.
#define SKIP_UNDER_VALGRIND_IF(needsExtended)                                                      \
    SKIP_UNDER_VALGRIND_FOR(needsExtended, "valgrind computes extended values in double "          \
                                           "precision")

// Text beyond the extended range ("1e5000") is read by the C library with the x87 unit, whose
// emulation does not reach that range: under valgrind 3.24 with glibc 2.41, strtold gives the
// largest finite value with ERANGE instead of infinity, which the C++ library then takes for a
// subnormal value and accepts. Natively, and under valgrind 3.19, the text is rejected.
#define SKIP_BEYOND_EXTENDED_RANGE_UNDER_VALGRIND_IF(beyondRange)                                  \
    SKIP_UNDER_VALGRIND_FOR(beyondRange, "valgrind does not read text beyond the extended range")

#define SKIP_UNDER_VALGRIND_FOR(condition, reason)                                                 \
    do {                                                                                           \
        if ((condition) && qEnvironmentVariableIsSet("TIBRANOK_UNDER_VALGRIND")) {                 \
            QSKIP(reason);                                                                         \
        }                                                                                          \
    } while (false)

// Whether a finite value lies beyond what a double holds (above its largest or below its
// smallest normal magnitude), where valgrind's arithmetic no longer gives the unit's value.
inline bool BeyondDouble(platform::Extended value) {
    constexpr int bias = platform::Extended::exponentBias;
    return value.IsFinite() && !value.IsZero() &&
           (value.BiasedExponent() > bias + 1023 || value.BiasedExponent() < bias - 1022);
}

// Whether a finite value needs more significant bits than a double's 53, which valgrind's
// arithmetic rounds away.
inline bool FinerThanDouble(platform::Extended value) {
    constexpr std::uint64_t belowDouble = (std::uint64_t{1} << 11) - 1;
    return value.IsFinite() && !value.IsZero() && (value.Significand() & belowDouble) != 0;
}
