// SPDX-License-Identifier: GPL-3.0-or-later
#include "checking.h"

#include "platform/convert.h"
#include "platform/fpu.h"

namespace engine {

// Judges a typed answer in two stages and words the verdict. In the first, ValidateAnswer computes
// the expected result and compares the boxes with it as text; a right but reducible answer sets
// the state's simplifying flag, which sends later calls to the simplification check. That check
// relies on the expected values left in the state by the first stage. It compares text again for
// the lowest terms, and converts the boxes to numbers only when that fails, to recognise an equal
// fraction.
std::string_view MessageOf(CheckOutcome outcome) {
    switch (outcome) {
    case CheckOutcome::FillAllBoxes:
        return "Complétez toutes les fenêtres";
    case CheckOutcome::CalculationWrong:
        return "Calcul à revoir";
    case CheckOutcome::DenominatorWrong:
        return "Dénominateur erroné";
    case CheckOutcome::StepWrong:
        return "Etape intermédiaire à revoir";
    case CheckOutcome::FinalNumeratorWrong:
        return "Numérateur final à revoir";
    case CheckOutcome::FinalDenominatorWrong:
        return "Dénominateur final à revoir";
    case CheckOutcome::Correct:
        return "Bravo !";
    case CheckOutcome::MustSimplify:
        return "Simplifiez cette fraction au maximum";
    case CheckOutcome::CanSimplifyMore:
        return "On peut simplifier davantage";
    case CheckOutcome::SimplificationWrong:
        return "Simplification à revoir";
    }
    return {};
}

void ComputeExpected(ExerciseState& state) {
    // The sum or difference is computed as int and cut back to 8 bits, so a subtraction needs a >=
    // b: 1 - 2 would be stored as 255.
    const auto combine = [&state](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(state.addition ? a + b : a - b);
    };
    // No rewriting is needed here, and the step fields keep whatever they held.
    if (state.sameDenom) {
        state.resultDenom = state.denom1;
        state.resultNumer = combine(state.numer1, state.numer2);
        return;
    }
    // The fraction with the smaller denominator is the one multiplied. For 1/3 + 1/6 with factor
    // 2, the first becomes 2/6 and the result 3/6; for 1/6 + 1/3, the second does.
    if (state.secondIsMultiple) {
        state.stepNumer1 = static_cast<std::uint8_t>(state.numer1 * state.factor);
        state.stepDenom1 = state.denom2;
        state.stepNumer2 = state.numer2;
        state.stepDenom2 = state.denom2;
        state.resultDenom = state.denom2;
    } else {
        state.stepNumer1 = state.numer1;
        state.stepDenom1 = state.denom1;
        state.stepNumer2 = static_cast<std::uint8_t>(state.numer2 * state.factor);
        state.stepDenom2 = state.denom1;
        state.resultDenom = state.denom1;
    }
    state.resultNumer = combine(state.stepNumer1, state.stepNumer2);
}

bool TextIsNumber(std::string_view text, std::uint8_t value) {
    return text == platform::IntToStr(value);
}

CheckOutcome CheckSimplification(std::uint8_t numer, std::uint8_t denom) {
    // 5/6 is accepted at once, while 3/6, with common divisor 3, has to be simplified.
    return Gcd(numer, denom) == 1 ? CheckOutcome::Correct : CheckOutcome::MustSimplify;
}

CheckOutcome CheckFirstAnswer(const ExerciseState& state, const AnswerBoxes& boxes, bool withStep) {
    if (!withStep) {
        if (boxes.edit1.empty() || boxes.edit2.empty()) {
            return CheckOutcome::FillAllBoxes;
        }
        if (!TextIsNumber(boxes.edit1, state.resultNumer)) {
            return CheckOutcome::CalculationWrong;
        }
        return TextIsNumber(boxes.edit2, state.resultDenom)
                   ? CheckSimplification(state.resultNumer, state.resultDenom)
                   : CheckOutcome::DenominatorWrong;
    }
    // Edit7 and Edit8 may stay empty: they are read only in the second stage.
    for (const std::string* box :
         {&boxes.edit1, &boxes.edit2, &boxes.edit3, &boxes.edit4, &boxes.edit5, &boxes.edit6}) {
        if (box->empty()) {
            return CheckOutcome::FillAllBoxes;
        }
    }
    // The step is judged before the result, so an error in both is reported as a wrong step.
    if (!TextIsNumber(boxes.edit1, state.stepNumer1) ||
        !TextIsNumber(boxes.edit2, state.stepDenom1) ||
        !TextIsNumber(boxes.edit3, state.stepNumer2) ||
        !TextIsNumber(boxes.edit4, state.stepDenom2)) {
        return CheckOutcome::StepWrong;
    }
    if (!TextIsNumber(boxes.edit5, state.resultNumer)) {
        return CheckOutcome::FinalNumeratorWrong;
    }
    return TextIsNumber(boxes.edit6, state.resultDenom)
               ? CheckSimplification(state.resultNumer, state.resultDenom)
               : CheckOutcome::FinalDenominatorWrong;
}

Stage StageOf(const ExerciseState& state) {
    if (state.denom1 == 0) {
        return Stage::NoExercise; // a drawn exercise has denominators from 2 on
    }
    return state.simplifying ? Stage::Simplification : Stage::FirstAnswer;
}

bool ResultIsWhole(const ExerciseState& state) {
    // The zero test comes first because the remainder by zero is undefined. 6/3 is whole, and so
    // is 0/5.
    return state.resultDenom != 0 && state.resultNumer % state.resultDenom == 0;
}

bool IsFullySimplified(const ExerciseState& state, std::string_view numText,
                       std::string_view denText) {
    // For an expected 3/6, g is 3 and the texts must be "1" and "2".
    const std::uint8_t g = Gcd(state.resultNumer, state.resultDenom);
    if (!TextIsNumber(numText, static_cast<std::uint8_t>(state.resultNumer / g))) {
        return false;
    }
    if (ResultIsWhole(state)) {
        return true; // a whole result has no denominator to read
    }
    return TextIsNumber(denText, static_cast<std::uint8_t>(state.resultDenom / g));
}

bool IsEquivalentFraction(const ExerciseState& state, std::string_view numText,
                          std::string_view denText, const platform::NumberFormat& format) {
    // Leaving before the conversions lets the denominator box stay blank without a conversion
    // error. It also means that 4/2 typed for 6/3 is judged wrong, not reducible.
    if (ResultIsWhole(state)) {
        return false;
    }
    const platform::Extended a = platform::StrToFloat(numText, format);
    const platform::Extended b = platform::StrToFloat(denText, format);
    // Products too large for extended precision are reported, not compared as two infinities.
    const platform::Extended left = platform::FloatMultiply(a, state.resultDenom);
    // Cross products avoid a division and its rounding: 2/4 equals 3/6 because 2 x 6 = 4 x 3.
    const platform::Extended right = platform::FloatMultiply(b, state.resultNumer);
    // A zero denominator is no fraction at all, even though 0 x D = 0 x N.
    if (b.IsZero()) {
        return false;
    }
    return left == right;
}

CheckOutcome CheckSimplifiedAnswer(const ExerciseState& state, const AnswerBoxes& boxes,
                                   bool withStep, const platform::NumberFormat& format) {
    const std::string& numText = withStep ? boxes.edit7 : boxes.edit3;
    const std::string& denText = withStep ? boxes.edit8 : boxes.edit4;
    // Lowest terms would pass the equivalence test too, so this one must come first; otherwise 1/2
    // for 3/6 would be told to simplify further.
    if (IsFullySimplified(state, numText, denText)) {
        return CheckOutcome::Correct;
    }
    if (IsEquivalentFraction(state, numText, denText, format)) {
        return CheckOutcome::CanSimplifyMore;
    }
    return CheckOutcome::SimplificationWrong;
}

CheckOutcome ValidateAnswer(ExerciseState& state, const AnswerBoxes& boxes, bool withStep,
                            const platform::NumberFormat& format) {
    if (state.simplifying) {
        return CheckSimplifiedAnswer(state, boxes, withStep, format);
    }
    ComputeExpected(state);
    const CheckOutcome outcome = CheckFirstAnswer(state, boxes, withStep);
    // Other outcomes leave the stage as it is, so a wrong first answer can be corrected and
    // validated again.
    if (outcome == CheckOutcome::MustSimplify) {
        state.simplifying = true;
    }
    return outcome;
}

} // namespace engine
