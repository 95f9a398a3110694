// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Extended arithmetic with the floating-point unit's faults reported instead of producing an
// infinity or a NaN: "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow".
long double FloatDivide(long double dividend, long double divisor);
long double FloatMultiply(long double a, long double b);

// Whether the x87 unit rounds to the full 64-bit mantissa of the extended format in this
// thread. Elsewhere than on x86, where long double is not the x87 format, always true.
bool ExtendedPrecisionInUse();

// Sets the x87 unit of this thread to the extended format's full precision: a thread may start
// with 53 bits on Windows, and every extended result would then be rounded to a double's.
void UseExtendedPrecision();

} // namespace platform
