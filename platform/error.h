// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one error type of the run-time: a failed conversion or a floating-point fault. It carries
// the message exactly as the learner will read it, without the closing full stop that the
// error box adds.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
