// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The one error type of the run-time: a failed conversion or a floating-point fault. It carries
// the message exactly as the learner will read it, without the closing full stop that the
// error box adds.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(std::string message)
        : std::runtime_error(message), message_(std::move(message)) {}

    // The whole message; unlike what(), it survives a NUL typed into a box.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

} // namespace platform
