// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

namespace engine {

// Draws a random fraction exercise into one shared ExerciseState, in the order operation,
// denominator shape, numbers. The number step reads the flags set by the first two, so they have
// to run before it. Numerators are redrawn until each fraction is in lowest terms and, for a
// subtraction, until the difference is positive.
std::uint8_t Gcd(std::uint8_t a, std::uint8_t b) {
    const auto rest = static_cast<std::uint8_t>(a % b);
    // Only a nonzero remainder is passed on, so b never becomes zero: Gcd(20, 6) calls Gcd(6, 2),
    // which returns 2.
    return rest == 0 ? b : Gcd(b, rest);
}

std::uint8_t RandomFrom(platform::RandomSource& random, std::uint8_t range, std::uint8_t offset) {
    return static_cast<std::uint8_t>(random.Random(range) + offset);
}

bool RandomFlag(platform::RandomSource& random) {
    return random.Random(2) == 0;
}

void DrawOperation(ExerciseState& state, platform::RandomSource& random) {
    state.addition = RandomFlag(random);
}

void DrawDenominatorShape(ExerciseState& state, platform::RandomSource& random) {
    // Both flags are drawn every time so that the sequence of draws does not depend on the first.
    state.sameDenom = RandomFlag(random);
    state.secondIsMultiple = RandomFlag(random);
}

namespace {

std::uint8_t DrawNumerator(platform::RandomSource& random, std::uint8_t denom) {
    std::uint8_t numer = 0;
    // The loop can end for any denominator, because 1 is among the candidates and shares no factor
    // with anything.
    do {
        numer = RandomFrom(random, 20, 1);
    } while (Gcd(denom, numer) != 1);
    return numer;
}

} // namespace

void GenerateFractions(ExerciseState& state, platform::RandomSource& random) {
    if (state.sameDenom) {
        const std::uint8_t denom = RandomFrom(random, 20, 2);
        state.denom1 = denom;
        state.denom2 = denom;
    } else {
        // The factor is 2 to 10 and the smaller denominator 2 to 12, so the larger is at most 120
        // and the cast loses nothing. Factor 3 with 4 gives denominators 4 and 12.
        state.factor = RandomFrom(random, 9, 2);
        const std::uint8_t smaller = RandomFrom(random, 11, 2);
        const auto larger = static_cast<std::uint8_t>(state.factor * smaller);
        state.denom1 = state.secondIsMultiple ? smaller : larger;
        state.denom2 = state.secondIsMultiple ? larger : smaller;
    }
    if (state.addition) {
        state.numer1 = DrawNumerator(random, state.denom1);
        state.numer2 = DrawNumerator(random, state.denom2);
        return;
    }
    // A difference must be positive: both numerators are drawn again until the first fraction
    // is the larger one.
    do {
        state.numer1 = DrawNumerator(random, state.denom1);
        state.numer2 = DrawNumerator(random, state.denom2);
    } while (static_cast<long double>(state.numer1) / state.denom1 <=
             static_cast<long double>(state.numer2) / state.denom2);
}

void NewExercise(ExerciseState& state, platform::RandomSource& random) {
    // The result and step fields are not reset here and keep the values of the previous exercise.
    state.simplifying = false;
    DrawOperation(state, random);
    DrawDenominatorShape(state, random);
    GenerateFractions(state, random);
}

} // namespace engine
