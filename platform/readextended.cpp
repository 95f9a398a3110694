// SPDX-License-Identifier: GPL-3.0-or-later
#include "readextended.h"

#include <charconv>

namespace platform {

std::errc ReadExtended(std::string_view spelled, long double& value) {
    const char* const first = spelled.data();
    const char* const end = first + spelled.size();
    const auto [ptr, ec] = std::from_chars(first, end, value);
    if (ec == std::errc() && ptr != end) {
        return std::errc::invalid_argument;
    }
    return ec;
}

} // namespace platform
