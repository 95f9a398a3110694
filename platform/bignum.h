// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// An unsigned whole number of any size, with the few operations that exact decimal
// conversions need: powers of five, shifts, comparison, and a quotient known to be small.
class BigNum {
public:
    static BigNum One() { return FromU64(1); }
    static BigNum FromU64(std::uint64_t value);
    // digits: decimal digits only.
    static BigNum FromDecimal(std::string_view digits);

    bool IsZero() const { return words_.empty(); }
    int BitLength() const;

    void MulPow5(int power);
    void ShiftLeft(int bits);

    // The 128 bits from bit shift up; sticky tells whether any bit below them is set.
    UInt128 TopBits(int shift, bool& sticky) const;

    // -1, 0 or 1 as a is below, equal to or above b.
    static int Compare(const BigNum& a, const BigNum& b);

    // The quotient of numerator by denominator, known to be below 2^bits (at most 128), by
    // long division; numerator is left holding the remainder.
    static UInt128 DivideSmallQuotient(BigNum& numerator, const BigNum& denominator, int bits);

private:
    void MulSmall(std::uint32_t factor, std::uint32_t addend = 0);
    void ShiftRightOne();
    void Subtract(const BigNum& other); // other <= *this
    void Trim();

    std::vector<std::uint32_t> words_; // least significant first, no zero word on top
};

} // namespace platform
