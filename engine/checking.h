// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise.h"
#include "platform/numberformat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class CheckOutcome {
    FillAllBoxes,
    CalculationWrong,
    DenominatorWrong,
    StepWrong,
    FinalNumeratorWrong,
    FinalDenominatorWrong,
    Correct,
    MustSimplify,
    CanSimplifyMore,
    SimplificationWrong,
};

// The verdict as the learner reads it (UTF-8).
std::string_view MessageOf(CheckOutcome outcome);

// The texts of the answer boxes Edit1 to Edit8 at the moment of validation, exactly as typed.
struct AnswerBoxes {
    std::string edit1;
    std::string edit2;
    std::string edit3;
    std::string edit4;
    std::string edit5;
    std::string edit6;
    std::string edit7;
    std::string edit8;
};

// Fills the expected result and, for different denominators, the rewritten fractions. The
// common denominator is the larger one and the result is not reduced.
void ComputeExpected(ExerciseState& state);

// True exactly when text spells value in plain decimal: no sign, blank or leading zero.
bool TextIsNumber(std::string_view text, std::uint8_t value);

// The first stage, on expected values already computed.
CheckOutcome CheckFirstAnswer(const ExerciseState& state, const AnswerBoxes& boxes, bool withStep);

// Correct for a result in lowest terms, MustSimplify otherwise.
CheckOutcome CheckSimplification(std::uint8_t numer, std::uint8_t denom);

bool IsFullySimplified(const ExerciseState& state, std::string_view numText,
                       std::string_view denText);

// Whether numText/denText is the expected result written with other terms. Converts both texts
// (the numerator first) and raises the platform's conversion error for one that is not a number.
bool IsEquivalentFraction(const ExerciseState& state, std::string_view numText,
                          std::string_view denText, const platform::NumberFormat& format);

// The second stage: the simplified fraction is read from Edit7/Edit8 after a step, from
// Edit3/Edit4 without.
CheckOutcome CheckSimplifiedAnswer(const ExerciseState& state, const AnswerBoxes& boxes,
                                   bool withStep, const platform::NumberFormat& format);

// Where the exercise stands: nothing drawn yet, its first answer, or its simplification.
enum class Stage { NoExercise, FirstAnswer, Simplification };
Stage StageOf(const ExerciseState& state);

// Whether the expected result is a whole number, so that its lowest terms are a numerator
// alone. False while no result has been computed.
bool ResultIsWhole(const ExerciseState& state);

// What "Valider" asks of the engine. A first answer that is right but reducible enters the
// second stage, which only a new exercise leaves.
CheckOutcome ValidateAnswer(ExerciseState& state, const AnswerBoxes& boxes, bool withStep,
                            const platform::NumberFormat& format);

} // namespace engine
