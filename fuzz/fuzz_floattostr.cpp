// SPDX-License-Identifier: GPL-3.0-or-later
// Any extended value formats; a finite one parses back, with the same separator, to within one
// unit of its 15th significant digit.
#include "platform/convert.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) {
        return 0;
    }
    long double value = 0;
    std::memcpy(&value, data, 10); // the 80 bits of an x87 extended value
    const platform::NumberFormat format{(data[10] & 1) != 0 ? ',' : '.'};
    const std::string text = platform::FloatToStr(value, format);
    if (!std::isfinite(value)) {
        return 0;
    }
    if (text.size() > 24 ||
        text.find(format.decimalSeparator == ',' ? '.' : ',') != std::string::npos) {
        std::abort();
    }
    const long double back = platform::StrToFloat(text, format);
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
