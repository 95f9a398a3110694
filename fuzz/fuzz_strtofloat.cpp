// SPDX-License-Identifier: GPL-3.0-or-later
// Either a finite value comes back, or exactly the documented message with the text quoted
// unchanged. The first byte picks the decimal separator.
#include "platform/convert.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const platform::NumberFormat format{(data[0] & 1) != 0 ? ',' : '.'};
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const platform::Extended value = platform::StrToFloat(text, format);
        if (!value.IsFinite()) {
            std::abort();
        }
        // Only blanks, signs, digits, the separator and exponent letters are ever accepted.
        const std::string allowed = std::string(" +-0123456789eE") + format.decimalSeparator;
        if (text.find_first_not_of(allowed) != std::string::npos) {
            std::abort();
        }
    } catch (const platform::PlatformError& error) {
        if (error.Message() != "'" + text + "' is not a valid floating point value") {
            std::abort();
        }
    }
    return 0;
}
