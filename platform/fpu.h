// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended.h"

namespace platform {

// Extended arithmetic with the floating-point unit's faults reported instead of producing an
// infinity or a NaN: "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow".
Extended FloatDivide(Extended dividend, Extended divisor);
Extended FloatMultiply(Extended a, Extended b);

// Whether the x87 unit rounds to the full 64-bit mantissa of the extended format in this
// thread. Where the format is computed in software, always true.
bool ExtendedPrecisionInUse();

// Sets the x87 unit of this thread to the extended format's full precision: a thread may start
// with 53 bits on Windows, and every extended result would then be rounded to a double's.
void UseExtendedPrecision();

} // namespace platform
