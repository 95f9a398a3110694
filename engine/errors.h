// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

// The message of the error being handled, as the error box reports it (without its full stop):
// the run-time's own, whole; any other exception's what(); "Unknown error" for the rest. Called
// only while an exception is being handled.
std::string CurrentErrorMessage();

} // namespace engine
