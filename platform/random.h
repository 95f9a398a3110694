// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A uniform source of whole numbers, passed explicitly to whatever draws at random.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from 0 to range - 1, each equally likely; range is at least 1.
    virtual std::uint32_t Random(std::uint32_t range) = 0;
};

// The program's generator: a Mersenne twister, seeded from the clock by Randomize or with a
// fixed seed for a repeatable sequence.
class MtRandom final : public RandomSource {
public:
    explicit MtRandom(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}

    std::uint32_t Random(std::uint32_t range) override;
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    void Randomize();

private:
    std::mt19937 engine_;
};

} // namespace platform
