// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended.h"

namespace platform {

// The weight of a subnormal's last bit, which is also that of exponent 1's: 2^-16445.
constexpr int subnormalUnit = 1 - Extended::exponentBias - 63;

constexpr Extended SignedZero(bool negative) {
    return negative ? -Extended() : Extended();
}

// Rounds (significand + a little, when sticky) x 2^exponent to the extended format, to nearest
// with ties to even, as the x87 unit rounds at full precision: to 64 bits, or to fewer among
// the subnormals, an infinity beyond the range. significand > 0.
Extended RoundToExtended(bool negative, int exponent, UInt128 significand, bool sticky);

} // namespace platform
