// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended.h"
#include "numberformat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Text to a 32-bit signed integer: leading spaces, an optional sign, decimal digits to the end;
// or a hexadecimal value after "$", "x", "X", "0x" or "0X" (no sign, at most 32 bits, read as
// the signed integer with the same bits). Raises "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Text to extended floating point: blanks, an optional sign, digits with the locale's decimal
// separator, an optional exponent, blanks. Raises "'text' is not a valid floating point value"
// for any other text and for a value beyond the extended range; a value below it is zero.
Extended StrToFloat(std::string_view text, const NumberFormat& format);

std::string IntToStr(std::int64_t value);

// The general format: at most 15 significant digits, correctly rounded, no trailing zeros, no
// separator for a whole value; scientific ("1,5E20", "4,65661287524579E-10") when the decimal
// exponent is 15 or more, or below -5.
std::string FloatToStr(Extended value, const NumberFormat& format);

} // namespace platform
