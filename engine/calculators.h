// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/numberformat.h"

#include <string>
#include <string_view>

// The calculators' arithmetic: they never touch the exercise.
namespace engine {

// What a calculator's result box shows for the two operands as typed, in the user's number
// format. The operands are converted as the run-time converts them, first the first: a text
// that is not a number, or a division by zero, raises the run-time's error.
std::string Product(std::string_view first, std::string_view second, platform::NumberFormat format);
std::string Quotient(std::string_view first, std::string_view second,
                     platform::NumberFormat format);

} // namespace engine
