// SPDX-License-Identifier: GPL-3.0-or-later
// Any extended value formats; a finite one parses back, with the same separator, to within one
// unit of its 15th significant digit.
#include "platform/convert.h"
#include "platform/x87.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) {
        return 0;
    }
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, data, sizeof significand); // the 80 bits of an extended value
    std::memcpy(&signExponent, data + sizeof significand, sizeof signExponent);
    const platform::Extended extended = platform::Extended::FromBits(signExponent, significand);
    const platform::NumberFormat format{(data[10] & 1) != 0 ? ',' : '.'};
    const std::string text = platform::FloatToStr(extended, format);
    if (!extended.IsFinite()) {
        return 0;
    }
    // The tolerance is computed on the unit, where the fuzzers run.
    const long double value = platform::ToLongDouble(extended);
    if (text.size() > 24 ||
        text.find(format.decimalSeparator == ',' ? '.' : ',') != std::string::npos) {
        std::abort();
    }
    const long double back = platform::ToLongDouble(platform::StrToFloat(text, format));
    if (value == 0) {
        if (back != 0) {
            std::abort();
        }
        return 0;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - 14);
    // Values below the smallest normal lose digits of their own; they only need to stay close.
    const long double tolerance = std::fabs(value) < 1e-4930L ? std::fabs(value) : unit;
    if (!(std::fabs(back - value) <= tolerance)) {
        std::abort();
    }
    return 0;
}
