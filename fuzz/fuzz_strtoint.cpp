// SPDX-License-Identifier: GPL-3.0-or-later
// An accepted text reads back through IntToStr; a refused one raises exactly the documented
// message with the text quoted unchanged.
#include "platform/convert.h"
#include "platform/error.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = platform::StrToInt(text);
        if (platform::StrToInt(platform::IntToStr(value)) != value) {
            std::abort();
        }
        // Plain decimal texts must read as the number they spell.
        const std::size_t start = text.find_first_not_of(' ');
        const bool hex = text.find_first_of("$xX") != std::string::npos;
        if (!hex) {
            std::string digits = text.substr(start);
            if (digits.front() == '+') {
                digits.erase(0, 1);
            }
            const bool negative = digits.front() == '-';
            digits.erase(0, negative ? 1 : 0);
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
            if ((negative && value != 0 ? "-" : "") + digits != platform::IntToStr(value)) {
                std::abort();
            }
        }
    } catch (const platform::PlatformError& error) {
        if (error.Message() != "'" + text + "' is not a valid integer value") {
            std::abort();
        }
    }
    return 0;
}
