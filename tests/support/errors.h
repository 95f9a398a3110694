// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/error.h"

#include <string>

// The message of the platform error that call raises, or "(no error)".
template <class Call> std::string PlatformErrorOf(Call&& call) {
    try {
        call();
    } catch (const platform::PlatformError& error) {
        return error.Message();
    }
    return "(no error)";
}
