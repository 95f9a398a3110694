// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The user's number conventions, filled once at start-up from the locale and passed to every
// conversion that needs them.
struct NumberFormat {
    char decimalSeparator = '.';
};

// The separator a locale reports, reduced to what the conversions handle: one ASCII character
// that is neither a digit, a sign, a blank nor an exponent letter. Anything else falls back to
// the point.
constexpr NumberFormat NumberFormatWithSeparator(char32_t separator) {
    const bool usable = separator > U' ' && separator < 0x7F &&
                        !(separator >= U'0' && separator <= U'9') && separator != U'+' &&
                        separator != U'-' && separator != U'e' && separator != U'E';
    return NumberFormat{usable ? static_cast<char>(separator) : '.'};
}

} // namespace platform
