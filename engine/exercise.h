// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random.h"

#include <cstdint>

namespace engine {

// The exercise in progress and the answers expected for it. Every number fits in 8 bits: the
// largest value the engine ever computes is 20 x 10 + 20.
struct ExerciseState {
    bool addition = false;         // false: numer1/denom1 - numer2/denom2
    bool sameDenom = false;        // both fractions share one denominator
    bool secondIsMultiple = false; // denom2 = factor x denom1; otherwise denom1 = factor x denom2
    bool simplifying = false;      // the next validation judges the simplified fraction
    std::uint8_t numer1 = 0;
    std::uint8_t numer2 = 0;
    std::uint8_t denom1 = 0;
    std::uint8_t denom2 = 0;
    std::uint8_t factor = 0; // kept from the last exercise with different denominators
    std::uint8_t resultNumer = 0;
    std::uint8_t resultDenom = 0;
    std::uint8_t stepNumer1 = 0;
    std::uint8_t stepDenom1 = 0;
    std::uint8_t stepNumer2 = 0;
    std::uint8_t stepDenom2 = 0;
};

// Euclid on 8-bit values; b is at least 1.
std::uint8_t Gcd(std::uint8_t a, std::uint8_t b);

// A whole number from offset to offset + range - 1.
std::uint8_t RandomFrom(platform::RandomSource& random, std::uint8_t range, std::uint8_t offset);
bool RandomFlag(platform::RandomSource& random);

void DrawOperation(ExerciseState& state, platform::RandomSource& random);
void DrawDenominatorShape(ExerciseState& state, platform::RandomSource& random);
void GenerateFractions(ExerciseState& state, platform::RandomSource& random);

// What "Nouveau calcul" does to the state: back to the first stage, then a fresh exercise.
void NewExercise(ExerciseState& state, platform::RandomSource& random);

} // namespace engine
