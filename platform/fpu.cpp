// SPDX-License-Identifier: GPL-3.0-or-later
#include "fpu.h"

#include "error.h"

namespace platform {

// The Extended operators never raise, so faults are inferred from operands and result: an infinity
// out of finite operands is an overflow. Division tests for a zero divisor first, because 1 / 0
// also gives an infinity and would be reported as overflow.
Extended FloatDivide(Extended dividend, Extended divisor) {
    if (divisor.IsZero()) {
        if (dividend.IsZero() || dividend.IsNaN()) {
            throw PlatformError("Invalid floating point operation");
        }
        throw PlatformError("Floating point division by zero");
    }
    const Extended quotient = dividend / divisor;
    if (quotient.IsInfinite() && dividend.IsFinite()) {
        throw PlatformError("Floating point overflow");
    }
    return quotient;
}

Extended FloatMultiply(Extended a, Extended b) {
    const Extended product = a * b;
    if (product.IsInfinite() && a.IsFinite() && b.IsFinite()) {
        throw PlatformError("Floating point overflow");
    }
    // Infinity times zero ends here; a NaN operand passes through.
    if (product.IsNaN() && !a.IsNaN() && !b.IsNaN()) {
        throw PlatformError("Invalid floating point operation");
    }
    return product;
}

} // namespace platform
