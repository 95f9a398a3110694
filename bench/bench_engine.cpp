// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and the conversions, each beside the floor it cannot beat.
#include "engine/checking.h"
#include "engine/exercise.h"
#include "platform/convert.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

namespace {

// Times drawing an exercise, validating answers in both stages and converting numbers to and from
// text. Drawing and the conversions are each paired with a _floor benchmark, which makes only the
// raw random draws or calls the standard library's from_chars or to_chars. Inputs are prepared
// before the timed loop, and results go through DoNotOptimize so that the compiler cannot drop the
// work being measured.
const platform::NumberFormat french{','};

// Counts the raw draws that NewExercise asks of its source.
class CountingRandom final : public platform::RandomSource {
public:
    std::uint32_t Random(std::uint32_t range) override {
        ++draws;
        return inner.Random(range);
    }
    // Constructed with the same argument as the floor's generator, so both benchmarks begin alike.
    platform::MtRandom inner{1};
    std::uint64_t draws = 0;
};

void NewExercise(benchmark::State& state) {
    CountingRandom random;
    engine::ExerciseState exercise{};
    for (auto _ : state) {
        engine::NewExercise(exercise, random);
        benchmark::DoNotOptimize(exercise);
    }
    // The total is divided by the iterations: 600 draws over 100 exercises are shown as 6.
    state.counters["draws"] =
        benchmark::Counter(double(random.draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(NewExercise);

// The same number of raw draws from the same generator, as NewExercise makes on average.
void NewExercise_floor(benchmark::State& state) {
    // The average is measured here, before the timed loop, so counting costs the floor nothing.
    CountingRandom counting;
    engine::ExerciseState exercise{};
    for (int i = 0; i < 100000; ++i) {
        engine::NewExercise(exercise, counting);
    }
    const double perExercise = double(counting.draws) / 100000;
    platform::MtRandom random(1);
    double owed = 0;
    for (auto _ : state) {
        // The fraction left over is carried to the next iteration. At 4.5 draws per exercise, the
        // iterations make 4 and 5 draws in turn, which keeps the average exact.
        for (owed += perExercise; owed >= 1; owed -= 1) {
            benchmark::DoNotOptimize(random.Random(20));
        }
    }
}
BENCHMARK(NewExercise_floor);

// 1/3 + 1/6, rewritten as 2/6 + 1/6 = 3/6: reducible to 1/2, so it can serve both stages.
engine::ExerciseState ThirdAndSixth() {
    engine::ExerciseState state{};
    state.addition = true;
    state.secondIsMultiple = true;
    state.numer1 = 1;
    state.denom1 = 3;
    state.numer2 = 1;
    state.denom2 = 6;
    state.factor = 2;
    return state;
}

void FirstStageValidation(benchmark::State& state) {
    engine::ExerciseState exercise = ThirdAndSixth();
    const engine::AnswerBoxes boxes{"2", "6", "1", "6", "3", "6", "", ""};
    for (auto _ : state) {
        exercise.simplifying = false; // the right answer enters the second stage: each is a first
        benchmark::DoNotOptimize(engine::ValidateAnswer(exercise, boxes, true, french));
    }
}
BENCHMARK(FirstStageValidation);

void SecondStageValidation(benchmark::State& state) {
    engine::ExerciseState exercise = ThirdAndSixth();
    // The second stage reads the expected 3/6 without computing it, so it must be filled in
    // beforehand.
    engine::ComputeExpected(exercise);
    exercise.simplifying = true;
    const engine::AnswerBoxes boxes{"", "", "2", "4", "", "", "", ""}; // converted and compared
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ValidateAnswer(exercise, boxes, false, french));
    }
}
BENCHMARK(SecondStageValidation);

const std::string integerText = "-2147483648";
// Both texts spell -12.345678. They differ in the separator because from_chars accepts only a
// point.
const std::string floatText = "-12345,678e-3";
const std::string floatTextForFromChars = "-12345.678e-3";

void StrToInt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::StrToInt(integerText));
    }
}
BENCHMARK(StrToInt);

void StrToInt_floor(benchmark::State& state) {
    for (auto _ : state) {
        int value = 0;
        std::from_chars(integerText.data(), integerText.data() + integerText.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(StrToInt_floor);

void StrToFloat(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::StrToFloat(floatText, french));
    }
}
BENCHMARK(StrToFloat);

void StrToFloat_floor(benchmark::State& state) {
    for (auto _ : state) {
        long double value = 0;
        std::from_chars(floatTextForFromChars.data(),
                        floatTextForFromChars.data() + floatTextForFromChars.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(StrToFloat_floor);

void FloatToStr(benchmark::State& state) {
    // A third has no finite decimal expansion, so the conversion has to round.
    const platform::Extended value = platform::Extended(1) / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::FloatToStr(value, french));
    }
}
BENCHMARK(FloatToStr);

void FloatToStr_floor(benchmark::State& state) {
    const long double value = 1.0L / 3;
    char buffer[64];
    for (auto _ : state) {
        // 14 digits after the point make 15 significant ones.
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::scientific, 14));
        // Makes the characters written to the buffer count as used; the line above keeps only the
        // returned result alive.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FloatToStr_floor);

} // namespace

BENCHMARK_MAIN();
