// SPDX-License-Identifier: GPL-3.0-or-later
// With GNU's C library, from_chars reads the x87 format correctly rounded.
#include "extended.h"
#include "x87.h"

#include <charconv>

namespace platform {

std::errc ReadExtended(std::string_view spelled, Extended& value) {
    const char* const first = spelled.data();
    const char* const end = first + spelled.size();
    long double read = 0;
    const auto [ptr, ec] = std::from_chars(first, end, read);
    if (ec == std::errc() && ptr != end) {
        return std::errc::invalid_argument;
    }
    if (ec == std::errc()) {
        value = FromLongDouble(read);
    }
    return ec;
}

} // namespace platform
