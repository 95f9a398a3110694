// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

#include "platform/error.h"

#include <exception>

namespace engine {

std::string CurrentErrorMessage() {
    try {
        throw;
    } catch (const platform::PlatformError& error) {
        // Unlike what(), the whole message, a NUL typed into a box included.
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace engine
