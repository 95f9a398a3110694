// SPDX-License-Identifier: GPL-3.0-or-later
// The extended format's arithmetic on the x87 unit itself, where long double is that format:
// the value's ten bytes are a long double's first ten.
#include "extended.h"
#include "x87.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace platform {

// Operands are copied byte for byte into a long double, the unit multiplies or divides them, and
// the result's bytes are copied back, so the copying itself rounds nothing. The unit rounds to the
// precision set in the calling thread's control word, so UseExtendedPrecision must come before
// arithmetic that relies on 64 bits. Decimal output takes the same route into a long double and
// lets to_chars do the rounding.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "extended_x87.cpp needs the x87 format as long double; build extended_soft.cpp");

long double ToLongDouble(Extended value) {
    long double result = 0;
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signExponent = value.SignExponent();
    std::memcpy(&result, &significand, sizeof significand);
    // The significand fills bytes 0 to 7, so the sign and exponent start at byte 8.
    std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &signExponent,
                sizeof signExponent);
    return result;
}

Extended FromLongDouble(long double value) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
                sizeof signExponent);
    return Extended::FromBits(signExponent, significand);
}

Extended operator*(Extended a, Extended b) {
    return FromLongDouble(ToLongDouble(a) * ToLongDouble(b));
}

Extended operator/(Extended a, Extended b) {
    return FromLongDouble(ToLongDouble(a) / ToLongDouble(b));
}

ScientificDigits ToScientific(Extended value, int significantDigits) {
    std::array<char, 64> buffer{};
    // The precision counts digits after the point, hence one less: with 15 significant digits, 1.5
    // is written "1.50000000000000e+00".
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), ToLongDouble(value),
                      std::chars_format::scientific, significantDigits - 1);
    // "-d.ddddddddddddddde-XX": the digits, then the exponent after the 'e'.
    ScientificDigits out;
    const char* p = buffer.data();
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            out.digits += *p;
        }
    }
    ++p; // the 'e'
    const bool negative = *p == '-';
    ++p; // its sign, always written
    // from_chars accepts no plus sign, so the sign was stepped over above: "e-05" is read as 5,
    // then negated.
    std::from_chars(p, result.ptr, out.exponent);
    if (negative) {
        out.exponent = -out.exponent;
    }
    return out;
}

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
    // Replaces the two precision bits alone; the rounding mode and exception masks in the same
    // word stay as they were.
    SetControlWord(
        static_cast<std::uint16_t>((ControlWord() & ~precisionControl) | extendedPrecision));
}

} // namespace platform
