// SPDX-License-Identifier: GPL-3.0-or-later
#include "fpu.h"

#include "error.h"

#include <cmath>
#include <cstdint>

namespace platform {

#if defined(__i386__) || defined(__x86_64__)

namespace {

constexpr std::uint16_t precisionControl = 0x0300; // bits 8 and 9 of the control word
constexpr std::uint16_t extendedPrecision = 0x0300;

std::uint16_t ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

} // namespace

bool ExtendedPrecisionInUse() {
    return (ControlWord() & precisionControl) == extendedPrecision;
}

void UseExtendedPrecision() {
    SetControlWord(
        static_cast<std::uint16_t>((ControlWord() & ~precisionControl) | extendedPrecision));
}

#else // no x87 unit: long double has its one precision

bool ExtendedPrecisionInUse() {
    return true;
}

void UseExtendedPrecision() {}

#endif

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
