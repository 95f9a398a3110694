// SPDX-License-Identifier: GPL-3.0-or-later
#include "fpu.h"

#include "error.h"

#include <cmath>

namespace platform {

long double FloatDivide(long double dividend, long double divisor) {
    if (divisor == 0) {
        if (dividend == 0 || std::isnan(dividend)) {
            throw PlatformError("Invalid floating point operation");
        }
        throw PlatformError("Floating point division by zero");
    }
    const long double quotient = dividend / divisor;
    if (std::isinf(quotient) && std::isfinite(dividend)) {
        throw PlatformError("Floating point overflow");
    }
    return quotient;
}

long double FloatMultiply(long double a, long double b) {
    const long double product = a * b;
    if (std::isinf(product) && std::isfinite(a) && std::isfinite(b)) {
        throw PlatformError("Floating point overflow");
    }
    if (std::isnan(product) && !std::isnan(a) && !std::isnan(b)) {
        throw PlatformError("Invalid floating point operation");
    }
    return product;
}

} // namespace platform
