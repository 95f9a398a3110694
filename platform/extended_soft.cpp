// SPDX-License-Identifier: GPL-3.0-or-later
// The extended format computed in integers, for machines without the x87 unit (the browser's
// WebAssembly, whose long double is another format). Every result is the one the unit gives
// at full precision with its faults masked: rounded once, to nearest with ties to even, to a
// 64-bit significand, or to fewer bits among the subnormals. Reading and writing decimal text
// is exact too, with a small unsigned big integer, as the C library does it.
#include "bignum.h"
#include "extended.h"
#include "fpu.h"
#include "softrounding.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {

namespace {

using u128 = UInt128;

// A finite value as significand x 2^exponent, the significand's top bit set unless it is 0.
struct Unpacked {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

Unpacked Unpack(Extended value) {
    Unpacked out{value.IsNegative(), std::max(value.BiasedExponent(), 1) + subnormalUnit - 1,
                 value.Significand()};
    if (out.significand != 0) {
        const int shift = std::countl_zero(out.significand);
        out.significand <<= shift;
        out.exponent -= shift;
    }
    return out;
}

// The quiet form of a NaN operand, as the unit passes it on; its default NaN for a refused
// encoding.
Extended Quiet(Extended nan) {
    if (nan.BiasedExponent() != Extended::maxBiasedExponent) {
        return Extended::QuietNaN();
    }
    return Extended::FromBits(nan.SignExponent(), nan.Significand() | (std::uint64_t{1} << 62));
}

// With two NaN operands the unit passes on the one with the larger significand.
Extended PropagateNaN(Extended a, Extended b) {
    if (!a.IsNaN()) {
        return Quiet(b);
    }
    if (!b.IsNaN()) {
        return Quiet(a);
    }
    const Extended qa = Quiet(a);
    const Extended qb = Quiet(b);
    return qb.Significand() > qa.Significand() ? qb : qa;
}

} // namespace

Extended operator*(Extended a, Extended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsNaN() || b.IsNaN()) {
        return PropagateNaN(a, b);
    }
    if (a.IsInfinite() || b.IsInfinite()) {
        return a.IsZero() || b.IsZero() ? Extended::QuietNaN() : Extended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) {
        return SignedZero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    return RoundToExtended(negative, x.exponent + y.exponent, u128{x.significand} * y.significand,
                           false);
}

Extended operator/(Extended a, Extended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsNaN() || b.IsNaN()) {
        return PropagateNaN(a, b);
    }
    if (a.IsInfinite()) {
        return b.IsInfinite() ? Extended::QuietNaN() : Extended::Infinity(negative);
    }
    if (b.IsInfinite()) {
        return SignedZero(negative);
    }
    if (b.IsZero()) {
        return a.IsZero() ? Extended::QuietNaN() : Extended::Infinity(negative);
    }
    if (a.IsZero()) {
        return SignedZero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // Both significands in [2^63, 2^64): the quotient of x's shifted by 64 lies in
    // (2^63, 2^65); two more bits and the remainder's sign decide the rounding.
    const u128 dividend = u128{x.significand} << 64;
    u128 quotient = dividend / y.significand;
    u128 remainder = dividend % y.significand;
    int exponent = x.exponent - y.exponent - 64;
    while ((quotient >> 65) == 0) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= y.significand) {
            remainder -= y.significand;
            quotient |= 1;
        }
        --exponent;
    }
    return RoundToExtended(negative, exponent, quotient, remainder != 0);
}

ScientificDigits ToScientific(Extended value, int significantDigits) {
    const Unpacked x = Unpack(value);
    std::uint64_t low = 1; // 10^(significantDigits - 1)
    for (int k = 1; k < significantDigits; ++k) {
        low *= 10;
    }
    const std::uint64_t high = low * 10;
    // A first guess of the decimal exponent, then corrected: value = significand x 2^exponent.
    int decimal = static_cast<int>(
        std::floor(std::log10(static_cast<double>(x.significand)) + x.exponent * std::log10(2.0)));
    for (;;) {
        // value x 10^scale = significand x 5^scale x 2^(exponent + scale), as a fraction.
        const int scale = significantDigits - 1 - decimal;
        const int twos = x.exponent + scale;
        BigNum numerator = BigNum::FromU64(x.significand);
        BigNum denominator = BigNum::One();
        (scale >= 0 ? numerator : denominator).MulPow5(std::abs(scale));
        (twos >= 0 ? numerator : denominator).ShiftLeft(std::abs(twos));
        const int bits = std::max(numerator.BitLength() - denominator.BitLength() + 1, 1);
        if (bits > 64) {
            ++decimal;
            continue;
        }
        const auto quotient =
            static_cast<std::uint64_t>(BigNum::DivideSmallQuotient(numerator, denominator, bits));
        if (quotient < low) {
            --decimal;
            continue;
        }
        if (quotient >= high) {
            ++decimal;
            continue;
        }
        // numerator now holds the remainder: against half the denominator.
        numerator.ShiftLeft(1);
        const int half = BigNum::Compare(numerator, denominator);
        std::uint64_t digits = quotient;
        if (half > 0 || (half == 0 && (quotient & 1) != 0)) {
            ++digits;
        }
        if (digits == high) {
            digits = low;
            ++decimal;
        }
        return {std::to_string(digits), decimal};
    }
}

// No x87 unit: the format has its one precision.
bool ExtendedPrecisionInUse() {
    return true;
}

void UseExtendedPrecision() {}

} // namespace platform
