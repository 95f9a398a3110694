// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Extended arithmetic with the floating-point unit's faults reported instead of producing an
// infinity or a NaN: "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow".
long double FloatDivide(long double dividend, long double divisor);
long double FloatMultiply(long double a, long double b);

} // namespace platform
