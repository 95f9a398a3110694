// SPDX-License-Identifier: GPL-3.0-or-later
#include "softrounding.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

using u128 = UInt128;

// Rounds in integers alone: the significand's length fixes the weight of the last bit kept, the
// bits below it decide the rounding, and the exponent field comes last because rounding up can
// change it.
constexpr std::uint16_t signBit = 0x8000;

int BitLength(u128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

} // namespace

Extended RoundToExtended(bool negative, int exponent, UInt128 significand, bool sticky) {
    const int length = BitLength(significand);
    // Significand 1 with exponent 0 has length 1, so lsb is -63 and drop -63: the bit moves up to
    // bit 63. The floor at subnormalUnit leaves tiny values fewer bits.
    const int lsb = std::max(exponent + length - 64, subnormalUnit);
    const int drop = lsb - exponent;

    u128 kept = 0;
    if (drop <= 0) {
        kept = significand << -drop;
    } else if (drop >= 128) {
        // At most half of the last place: rounds up only above the half.
        const u128 half = u128{1} << 127;
        // A drop above 128 leaves less than half a unit, hence zero; an exact half without sticky
        // goes to the even zero.
        kept = drop == 128 && (significand > half || (significand == half && sticky)) ? 1 : 0;
    } else {
        kept = significand >> drop;
        const u128 rest = significand & ((u128{1} << drop) - 1);
        const u128 half = u128{1} << (drop - 1);
        if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) {
            ++kept;
        }
    }
    int unit = lsb;
    if ((kept >> 64) != 0) { // rounded up to 2^64
        kept >>= 1;
        ++unit;
    }
    const std::uint16_t sign = negative ? signBit : 0;
    if (kept == 0) {
        return SignedZero(negative);
    }
    const auto bits = static_cast<std::uint64_t>(kept);
    // A subnormal rounded up to 2^63 gains the integer bit and so becomes exponent 1, the smallest
    // normal.
    const int biased = (bits & Extended::integerBit) != 0 ? unit - subnormalUnit + 1 : 0;
    if (biased >= Extended::maxBiasedExponent) {
        return Extended::Infinity(negative);
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), bits);
}

} // namespace platform
