// SPDX-License-Identifier: GPL-3.0-or-later
#include "readextended.h"

#include <charconv>

namespace platform {

std::errc ReadExtended(std::string_view spelled, long double& value) {
    const char* end = spelled.data() + spelled.size();
    const auto [ptr, ec] = std::from_chars(spelled.data(), end, value);
    if (ec == std::errc() && ptr != end) {
        return std::errc::invalid_argument;
    }
    return ec;
}

} // namespace platform
