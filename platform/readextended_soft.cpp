// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal text read into the extended format, correctly rounded, in integers: for machines
// without the x87 unit, and for MinGW-w64, whose own reading (__mingw_strtold) rounds some
// texts near the subnormals wrongly (the differential corpus has one). The same rule as the
// GNU C library's: a value below the normal range is the nearest subnormal.
#include "bignum.h"
#include "extended.h"
#include "softrounding.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

using u128 = UInt128;

// The most significant digits a decimal text needs for its correctly rounded value: every
// value half-way between two of the format's (down to half of the smallest subnormal) is
// written exactly in fewer. Beyond them, only whether a digit is not zero counts.
constexpr std::size_t decisiveDigits = 12000;

// The largest and smallest decimal magnitudes (the count of a value's digits before the point,
// or minus its zeros after it) that can round to a finite non-zero value.
constexpr long long largestMagnitude = 4933;   // Max() is 1.19e4932
constexpr long long smallestMagnitude = -4950; // DenormMin() is 3.65e-4951

} // namespace

std::errc ReadExtended(std::string_view spelled, Extended& value) {
    std::size_t i = 0;
    const bool negative = !spelled.empty() && spelled[0] == '-';
    if (negative) {
        ++i;
    }
    // The significant digits, without leading zeros, and the decimal exponent of their last.
    std::string digits;
    long long exponent = 0;
    bool sawDigit = false;
    bool afterPoint = false;
    bool droppedNonZero = false;
    for (; i < spelled.size(); ++i) {
        const char c = spelled[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            break;
        }
        sawDigit = true;
        if (digits.empty() && c == '0') {
            exponent -= afterPoint ? 1 : 0;
            continue;
        }
        if (digits.size() < decisiveDigits) {
            digits += c;
            exponent -= afterPoint ? 1 : 0;
        } else {
            droppedNonZero = droppedNonZero || c != '0';
            exponent += afterPoint ? 0 : 1;
        }
    }
    if (!sawDigit) {
        return std::errc::invalid_argument;
    }
    if (i < spelled.size() && (spelled[i] == 'e' || spelled[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < spelled.size() && (spelled[i] == '+' || spelled[i] == '-')) {
            exponentNegative = spelled[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        long long written = 0;
        for (; i < spelled.size() && spelled[i] >= '0' && spelled[i] <= '9'; ++i) {
            written = std::min(written * 10 + (spelled[i] - '0'), 1'000'000'000'000LL);
        }
        if (i == start) {
            return std::errc::invalid_argument;
        }
        exponent += exponentNegative ? -written : written;
    }
    if (i != spelled.size()) {
        return std::errc::invalid_argument;
    }
    if (droppedNonZero) {
        digits += '1'; // stands for every digit dropped: above the kept ones, below the next
        --exponent;
    }
    if (digits.empty()) {
        value = SignedZero(negative);
        return std::errc();
    }
    while (digits.back() == '0') { // what is left is a whole number of fewer digits
        digits.pop_back();
        ++exponent;
    }
    const long long magnitude = static_cast<long long>(digits.size()) + exponent;
    if (magnitude > largestMagnitude || magnitude < smallestMagnitude - 1) {
        return std::errc::result_out_of_range;
    }

    BigNum numerator = BigNum::FromDecimal(digits);
    Extended rounded;
    const auto scale = static_cast<int>(exponent);
    if (scale >= 0) {
        // A whole number: digits x 5^scale x 2^scale, of which 128 bits and a sticky bit are
        // enough to round.
        numerator.MulPow5(scale);
        const int length = numerator.BitLength();
        const int shift = std::max(length - 128, 0);
        bool sticky = false;
        const u128 top = numerator.TopBits(shift, sticky);
        rounded = RoundToExtended(negative, scale + shift, top, sticky);
    } else {
        // digits / 5^-scale x 2^scale: a quotient of 66 to 67 bits and the remainder's sign.
        BigNum denominator = BigNum::One();
        denominator.MulPow5(-scale);
        const int shift = 66 + denominator.BitLength() - numerator.BitLength();
        if (shift > 0) {
            numerator.ShiftLeft(shift);
        } else {
            denominator.ShiftLeft(-shift);
        }
        const u128 quotient = BigNum::DivideSmallQuotient(numerator, denominator, 68);
        rounded = RoundToExtended(negative, scale - shift, quotient, !numerator.IsZero());
    }
    // Beyond the range, or below it and rounded to zero: out of range, as the C library says.
    if (rounded.IsInfinite() || rounded.IsZero()) {
        return std::errc::result_out_of_range;
    }
    value = rounded;
    return std::errc();
}

} // namespace platform
