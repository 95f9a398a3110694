// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows, the C++ library's from_chars for long double goes through the system's strtold,
// which reads doubles: neither the extended range nor its precision. MinGW-w64's own
// __mingw_strtold reads the 80-bit format, correctly rounded, with the C conventions (a point
// as separator) whatever the locale, as the text is spelled by the caller.
#include "extended.h"
#include "x87.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

extern "C" long double __cdecl __mingw_strtold(const char*, char**);

namespace platform {

std::errc ReadExtended(std::string_view spelled, Extended& value) {
    const std::string text(spelled); // NUL-terminated for the C library
    char* end = nullptr;
    errno = 0;
    const long double read = __mingw_strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::errc::invalid_argument;
    }
    // ERANGE: beyond the range (an infinity), or below it; there only a value that rounds to
    // zero is out of range, and value is left alone then, as elsewhere.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return std::errc::result_out_of_range;
    }
    value = FromLongDouble(read);
    return std::errc();
}

} // namespace platform
