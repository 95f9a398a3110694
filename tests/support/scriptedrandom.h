// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

// Hands out a fixed list of raw draws and records the range asked for each, so a test can see
// the order in which the engine draws.
class ScriptedRandom final : public platform::RandomSource {
public:
    explicit ScriptedRandom(std::deque<std::uint32_t> draws) : draws_(std::move(draws)) {}

    std::uint32_t Random(std::uint32_t range) override {
        if (draws_.empty()) {
            throw std::logic_error("more draws than scripted");
        }
        const std::uint32_t draw = draws_.front();
        draws_.pop_front();
        if (draw >= range) {
            throw std::logic_error("scripted draw outside the range asked for");
        }
        ranges.push_back(range);
        return draw;
    }

    bool Exhausted() const { return draws_.empty(); }

    std::vector<std::uint32_t> ranges;

private:
    std::deque<std::uint32_t> draws_;
};
