// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The differential corpus of the extended arithmetic: one case a line, fields apart by tabs,
// the first naming what is computed, the last the exact result the x87 unit gave:
//   read     TEXT SEPARATOR           BITS | error MESSAGE       StrToFloat
//   write    BITS                     TEXT                       FloatToStr with ','
//   multiply BITS BITS                BITS | error MESSAGE       FloatMultiply
//   divide   BITS BITS                BITS | error MESSAGE       FloatDivide
//   quotient A B                      TEXT | error MESSAGE       the division calculator
//   equivalent NUMERATOR DENOMINATOR NUMTEXT DENTEXT  yes | no | error MESSAGE
// BITS are the sign and exponent then the significand, in hexadecimal ("3fff:8000000000000000");
// every NaN is written "nan", whatever its payload. A text never holds a tab or a line break.
#include "engine/checking.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/fpu.h"

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace corpus {

inline std::string Bits(platform::Extended value) {
    if (value.IsNaN()) {
        return "nan";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, value.SignExponent(), value.Significand());
    return text;
}

inline platform::Extended FromBits(const std::string& text) {
    if (text == "nan") {
        return platform::Extended::QuietNaN();
    }
    return platform::Extended::FromBits(
        static_cast<std::uint16_t>(std::stoul(text.substr(0, 4), nullptr, 16)),
        std::stoull(text.substr(5), nullptr, 16));
}

// What a computation gave: its result, or its error.
inline std::string Outcome(const std::function<std::string()>& compute) {
    try {
        return compute();
    } catch (const platform::PlatformError& error) {
        return "error " + error.Message();
    }
}

const platform::NumberFormat comma{','};

// The result column of each kind of case, from its input columns.
inline std::string Compute(const std::string& kind, const std::vector<std::string>& in) {
    if (kind == "read") {
        return Outcome([&] {
            return Bits(platform::StrToFloat(in.at(0), platform::NumberFormat{in.at(1).at(0)}));
        });
    }
    if (kind == "write") {
        return platform::FloatToStr(FromBits(in.at(0)), comma);
    }
    if (kind == "multiply") {
        return Outcome(
            [&] { return Bits(platform::FloatMultiply(FromBits(in.at(0)), FromBits(in.at(1)))); });
    }
    if (kind == "divide") {
        return Outcome(
            [&] { return Bits(platform::FloatDivide(FromBits(in.at(0)), FromBits(in.at(1)))); });
    }
    if (kind == "quotient") {
        return Outcome([&] {
            return platform::FloatToStr(
                platform::FloatDivide(std::stoi(in.at(0)), std::stoi(in.at(1))), comma);
        });
    }
    if (kind == "equivalent") {
        engine::ExerciseState state;
        state.resultNumer = static_cast<std::uint8_t>(std::stoi(in.at(0)));
        state.resultDenom = static_cast<std::uint8_t>(std::stoi(in.at(1)));
        return Outcome([&] {
            return std::string(
                engine::IsEquivalentFraction(state, in.at(2), in.at(3), comma) ? "yes" : "no");
        });
    }
    return "unknown kind";
}

// A line of the corpus, its fields apart.
inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// What this build computes for the line's case, and what the unit gave.
struct Case {
    std::string kind;
    std::string actual;
    std::string expected;
};
inline Case Run(const std::vector<std::string>& fields) {
    return {fields.front(),
            Compute(fields.front(), std::vector<std::string>(fields.begin() + 1, fields.end() - 1)),
            fields.back()};
}

} // namespace corpus
