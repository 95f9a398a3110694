// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

// Products of two 64-bit significands; __extension__ keeps the pedantic warnings quiet about a
// type that both compilers have.
__extension__ typedef unsigned __int128 UInt128; // NOLINT(modernize-use-using)

// A value of the x87 unit's 80-bit extended format, the one the learner's numbers are read,
// multiplied, divided, compared and written in: a sign, a 15-bit biased exponent and a 64-bit
// significand whose top bit is explicit. Its arithmetic rounds to nearest, ties to even, with
// the unit's subnormals, infinities and NaNs, exactly as the unit does at full precision, on
// every machine: where the unit is there (extended_x87.cpp) it does the work; elsewhere
// (extended_soft.cpp) the same results are computed in integers. Classifying and comparing only
// read the bits, and are the same code everywhere.
class Extended {
public:
    static constexpr int exponentBias = 16383;
    static constexpr std::uint16_t maxBiasedExponent = 0x7FFF;
    static constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

    constexpr Extended() = default; // +0

    // Every integer of a signed 64-bit range is exact in a 64-bit significand; no floating type
    // converts, nor an unsigned 64-bit one, which could be beyond that range.
    template <typename Integer,
              typename = std::enable_if_t<std::is_integral_v<Integer> &&
                                          (std::is_signed_v<Integer> || sizeof(Integer) < 8)>>
    constexpr Extended(Integer integer) // NOLINT(google-explicit-constructor): exact
        : Extended(static_cast<std::int64_t>(integer), 0) {}

private:
    constexpr Extended(std::int64_t whole, int /*tag*/) {
        if (whole == 0) {
            return;
        }
        const bool negative = whole < 0;
        std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(whole) + 1 : static_cast<std::uint64_t>(whole);
        int exponent = 63;
        while ((magnitude & integerBit) == 0) {
            magnitude <<= 1;
            --exponent;
        }
        significand_ = magnitude;
        signExponent_ =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) + exponentBias + exponent);
    }

public:
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended value;
        value.signExponent_ = signExponent;
        value.significand_ = significand;
        return value;
    }

    static constexpr Extended Infinity(bool negative = false) {
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | maxBiasedExponent),
                        integerBit);
    }
    static constexpr Extended QuietNaN() {
        return FromBits(0xFFFF, integerBit | (std::uint64_t{1} << 62)); // the unit's default NaN
    }
    static constexpr Extended Max() { return FromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr Extended MinNormal() { return FromBits(1, integerBit); }
    static constexpr Extended DenormMin() { return FromBits(0, 1); }

    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr int BiasedExponent() const { return signExponent_ & maxBiasedExponent; }
    constexpr bool IsNegative() const { return (signExponent_ & 0x8000) != 0; }

    // Encodings the unit refuses as operands (a non-zero exponent without the integer bit)
    // count as NaNs, which is what it makes of them.
    constexpr bool IsNaN() const {
        if (BiasedExponent() == maxBiasedExponent) {
            return significand_ != integerBit;
        }
        return BiasedExponent() != 0 && (significand_ & integerBit) == 0;
    }
    constexpr bool IsInfinite() const {
        return BiasedExponent() == maxBiasedExponent && significand_ == integerBit;
    }
    constexpr bool IsFinite() const { return !IsNaN() && !IsInfinite(); }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }

    constexpr Extended operator-() const {
        return FromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
    }

    // IEEE comparison: a NaN is unordered (every comparison with it is false but !=), and -0
    // equals +0.
    friend constexpr bool operator==(Extended a, Extended b) { return a.Compare(b) == equal; }
    friend constexpr bool operator!=(Extended a, Extended b) { return !(a == b); }
    friend constexpr bool operator<(Extended a, Extended b) { return a.Compare(b) == less; }
    friend constexpr bool operator>(Extended a, Extended b) { return b < a; }
    friend constexpr bool operator<=(Extended a, Extended b) { return a < b || a == b; }
    friend constexpr bool operator>=(Extended a, Extended b) { return b <= a; }

    // Whether both hold the same bits; what a differential check compares.
    constexpr bool SameBits(Extended other) const {
        return signExponent_ == other.signExponent_ && significand_ == other.significand_;
    }

private:
    // The magnitude as one key in the values' order: exponent 0 (a subnormal, or a
    // pseudo-denormal with the integer bit) has the scale of exponent 1, and each exponent above
    // adds one binade of 2^63 keys.
    constexpr UInt128 MagnitudeKey() const {
        if (BiasedExponent() == 0) {
            return significand_;
        }
        return (static_cast<UInt128>(BiasedExponent() - 1) << 63) + significand_;
    }

    enum Ordering { less, equal, greater, unordered };

    constexpr Ordering Compare(Extended other) const {
        if (IsNaN() || other.IsNaN()) {
            return unordered;
        }
        if (IsZero() && other.IsZero()) {
            return equal;
        }
        if (IsNegative() != other.IsNegative()) {
            return IsNegative() ? less : greater;
        }
        const UInt128 a = MagnitudeKey();
        const UInt128 b = other.MagnitudeKey();
        if (a == b) {
            return equal;
        }
        return (a < b) != IsNegative() ? less : greater;
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The unit's product and quotient, rounded to nearest even; faults are not raised but give the
// unit's masked results (an infinity, a NaN, a zero).
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);

// Reads the whole of spelled, a number already checked and written the way from_chars reads it
// (an optional '-', digits with an optional '.', an optional 'e' exponent with its sign),
// correctly rounded to the extended format, a value below the normal range to the nearest
// subnormal. std::errc::result_out_of_range when the value is too large for the format or
// rounds to zero, and value is left alone then; std::errc::invalid_argument when spelled is
// not read to its end.
std::errc ReadExtended(std::string_view spelled, Extended& value);

// A finite, non-zero value in scientific notation, correctly rounded to the given number of
// significant digits (ties to even): the digits, without a point, and the decimal exponent of
// the first one.
struct ScientificDigits {
    std::string digits;
    int exponent = 0;
};
ScientificDigits ToScientific(Extended value, int significantDigits);

} // namespace platform
