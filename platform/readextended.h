// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <system_error>

namespace platform {

// Reads the whole of spelled, a number already checked and written the way from_chars reads it
// (an optional '-', digits with an optional '.', an optional exponent), correctly rounded to
// extended precision. std::errc::result_out_of_range when the value is too large or too small
// for the format, std::errc::invalid_argument when spelled is not read to its end.
std::errc ReadExtended(std::string_view spelled, long double& value);

} // namespace platform
