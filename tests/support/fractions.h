// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/exercise.h"

#include <cstdint>

// An exercise as a learner would read it, with the shape fields that generation would have set.
inline engine::ExerciseState Exercise(int numer1, int denom1, char sign, int numer2, int denom2) {
    engine::ExerciseState state{};
    state.addition = sign == '+';
    state.numer1 = static_cast<std::uint8_t>(numer1);
    state.denom1 = static_cast<std::uint8_t>(denom1);
    state.numer2 = static_cast<std::uint8_t>(numer2);
    state.denom2 = static_cast<std::uint8_t>(denom2);
    state.sameDenom = denom1 == denom2;
    state.secondIsMultiple = denom2 > denom1;
    if (!state.sameDenom) {
        state.factor =
            static_cast<std::uint8_t>(state.secondIsMultiple ? denom2 / denom1 : denom1 / denom2);
    }
    return state;
}
