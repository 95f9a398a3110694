// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <chrono>

namespace platform {

// Draws advance one shared engine, so equal seeds repeat a sequence until Randomize reseeds it.
std::uint32_t MtRandom::Random(std::uint32_t range) {
    return std::uniform_int_distribution<std::uint32_t>(0, range - 1)(engine_);
}

void MtRandom::Randomize() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // seed_seq keeps 32 bits per element, hence two halves.
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seq);
}

} // namespace platform
