// SPDX-License-Identifier: GPL-3.0-or-later
// With GNU's C library, strtold reads the x87 format correctly rounded, the subnormals
// included, here in the C locale whatever the program's (the caller spells the text with a
// point). The C++ library's from_chars is not used: before GCC 14 it refused every value below
// the normal range, which strtold reads as the nearest subnormal.
#include "extended.h"
#include "x87.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace platform {

std::errc ReadExtended(std::string_view spelled, Extended& value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string text(spelled); // NUL-terminated for the C library
    char* end = nullptr;
    errno = 0;
    const long double read = strtold_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size()) {
        return std::errc::invalid_argument;
    }
    // ERANGE: beyond the range (an infinity), or below it; there only a value that rounds to
    // zero is out of range, and value is left alone then.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return std::errc::result_out_of_range;
    }
    value = FromLongDouble(read);
    return std::errc();
}

} // namespace platform
