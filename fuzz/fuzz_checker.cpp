// SPDX-License-Identifier: GPL-3.0-or-later
// A generated exercise judged on arbitrary box texts, in both stages: the checker returns one of
// the outcomes its stage allows, or raises one of the documented errors; the exercise itself is
// never changed.
#include "engine/checking.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Turns the fuzzer's bytes into a seed, two option bits and eight texts, builds an exercise from
// the seed and validates the same texts twice, first with simplifying off, then on. An unexpected
// outcome, message or state change ends in abort, which the fuzzer reports as a crash. A copy of
// the state taken before the first validation is the reference for the final comparison.
bool Documented(std::string_view message, const engine::AnswerBoxes& boxes, bool withStep) {
    if (message == "Floating point overflow") {
        return true;
    }
    // The boxes that may be quoted depend on withStep: the seventh and eighth with the step, the
    // third and fourth without.
    const std::string& num = withStep ? boxes.edit7 : boxes.edit3;
    const std::string& den = withStep ? boxes.edit8 : boxes.edit4;
    const std::string suffix = "' is not a valid floating point value";
    return message == "'" + num + suffix || message == "'" + den + suffix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Four bytes of seed and one of options are read unconditionally below.
    if (size < 5) {
        return 0;
    }
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) {
        seed = seed << 8 | data[i];
    }
    const bool withStep = (data[4] & 1) != 0;
    const platform::NumberFormat format{(data[4] & 2) != 0 ? ',' : '.'};

    // The rest is the eight box texts, separated by newlines.
    engine::AnswerBoxes boxes;
    std::string* texts[] = {&boxes.edit1, &boxes.edit2, &boxes.edit3, &boxes.edit4,
                            &boxes.edit5, &boxes.edit6, &boxes.edit7, &boxes.edit8};
    std::size_t box = 0;
    // Reading stops after the eighth newline, which keeps box a valid index; boxes the input does
    // not reach stay empty.
    for (std::size_t i = 5; i < size && box < 8; ++i) {
        if (data[i] == '\n') {
            ++box;
        } else {
            *texts[box] += static_cast<char>(data[i]);
        }
    }

    platform::MtRandom random(seed);
    engine::ExerciseState state{};
    engine::NewExercise(state, random);
    const engine::ExerciseState exercise = state;

    using engine::CheckOutcome;
    // This call stands outside the try block, so an error raised in the first stage escapes and
    // also counts as a crash.
    const CheckOutcome first = engine::ValidateAnswer(state, boxes, withStep, format);
    if (first == CheckOutcome::CanSimplifyMore || first == CheckOutcome::SimplificationWrong) {
        std::abort();
    }
    state.simplifying = true;
    try {
        const CheckOutcome second = engine::ValidateAnswer(state, boxes, withStep, format);
        if (second != CheckOutcome::Correct && second != CheckOutcome::CanSimplifyMore &&
            second != CheckOutcome::SimplificationWrong) {
            std::abort();
        }
    } catch (const platform::PlatformError& error) {
        if (!Documented(error.Message(), boxes, withStep)) {
            std::abort();
        }
    }
    if (state.numer1 != exercise.numer1 || state.denom1 != exercise.denom1 ||
        state.numer2 != exercise.numer2 || state.denom2 != exercise.denom2 ||
        state.addition != exercise.addition || !state.simplifying) {
        std::abort();
    }
    return 0;
}
