// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended.h"

namespace platform {

// Where long double is the x87 format, the same value with the same bits.
long double ToLongDouble(Extended value);
Extended FromLongDouble(long double value);

} // namespace platform
