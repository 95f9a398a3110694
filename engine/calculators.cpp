// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators.h"

#include "platform/convert.h"
#include "platform/fpu.h"

#include <cstdint>

namespace engine {

std::string Product(std::string_view first, std::string_view second, platform::NumberFormat) {
    const std::int32_t a = platform::StrToInt(first);
    const std::int32_t b = platform::StrToInt(second);
    // Formed in 64 bits, the product of two 32-bit operands is always exact.
    return platform::IntToStr(std::int64_t{a} * b);
}

std::string Quotient(std::string_view first, std::string_view second,
                     platform::NumberFormat format) {
    const std::int32_t a = platform::StrToInt(first);
    const std::int32_t b = platform::StrToInt(second);
    return platform::FloatToStr(platform::FloatDivide(a, b), format);
}

} // namespace engine
