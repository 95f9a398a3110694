// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert.h"

#include "error.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void InvalidInteger(std::string_view text) {
    throw PlatformError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void InvalidFloat(std::string_view text) {
    throw PlatformError("'" + std::string(text) + "' is not a valid floating point value");
}

// Reads the whole of digits in the given base; false when something else is there or the value
// does not fit.
bool ParseUnsigned(std::string_view digits, int base, std::uint32_t& value) {
    if (digits.empty()) {
        return false;
    }
    const char* const first = digits.data();
    const char* const end = first + digits.size();
    const auto [ptr, ec] = std::from_chars(first, end, value, base);
    return ec == std::errc() && ptr == end;
}

// How many characters introduce a hexadecimal value: "0x" or "0X", else "$", "x" or "X"; 0 when
// the text is not hexadecimal.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    return text.starts_with('$') || text.starts_with('x') || text.starts_with('X') ? 1 : 0;
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    std::uint32_t magnitude = 0;
    if (const std::size_t prefix = HexPrefixLength(rest); prefix > 0) {
        if (!ParseUnsigned(rest.substr(prefix), 16, magnitude)) {
            InvalidInteger(text);
        }
        return static_cast<std::int32_t>(magnitude); // same bits, two's complement
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    // from_chars would take a second sign; only plain digits are allowed here.
    if (rest.empty() || !IsDigit(rest.front()) || !ParseUnsigned(rest, 10, magnitude)) {
        InvalidInteger(text);
    }
    constexpr std::uint32_t largest = std::numeric_limits<std::int32_t>::max();
    if (magnitude > largest + (negative ? 1U : 0U)) {
        InvalidInteger(text);
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

Extended StrToFloat(std::string_view text, const NumberFormat& format) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        InvalidFloat(text);
    }
    const std::string_view core = text.substr(first, text.find_last_not_of(' ') + 1 - first);

    // Check the syntax and spell the number the way from_chars reads it: a point as separator,
    // no plus sign before the mantissa.
    std::string spelled;
    spelled.reserve(core.size());
    std::size_t i = 0;
    const auto copyDigits = [&] {
        const std::size_t start = i;
        while (i < core.size() && IsDigit(core[i])) {
            spelled += core[i++];
        }
        return i - start;
    };
    const bool negative = core[0] == '-';
    if (negative || core[0] == '+') {
        if (negative) {
            spelled += '-';
        }
        ++i;
    }
    const std::size_t mantissaStart = spelled.size();
    std::size_t digits = copyDigits();
    if (i < core.size() && core[i] == format.decimalSeparator) {
        spelled += '.';
        ++i;
        digits += copyDigits();
    }
    if (digits == 0) {
        InvalidFloat(text);
    }
    const std::size_t mantissaEnd = spelled.size();
    long exponent = 0;
    if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
        spelled += 'e';
        ++i;
        bool exponentNegative = false;
        if (i < core.size() && (core[i] == '+' || core[i] == '-')) {
            exponentNegative = core[i] == '-';
            spelled += core[i++];
        }
        const std::size_t exponentStart = i;
        if (copyDigits() == 0) {
            InvalidFloat(text);
        }
        // The exponent only tells below on which side of the range a value out of it lies,
        // beside the count of the mantissa's digits (a box holds far fewer than a billion):
        // past a billion it can tell no more, and it stops growing long before a long would
        // overflow, however many digits it is written with.
        for (std::size_t k = exponentStart; k < i && exponent < 1'000'000'000; ++k) {
            exponent = exponent * 10 + (core[k] - '0');
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (i != core.size()) {
        InvalidFloat(text);
    }

    Extended value;
    const std::errc ec = ReadExtended(spelled, value);
    if (ec == std::errc()) {
        return value;
    }
    if (ec != std::errc::result_out_of_range) {
        InvalidFloat(text);
    }
    // Out of range either way: too large is an error, too small is zero (the unit's underflow is
    // masked).
    const std::string_view mantissa(spelled.data() + mantissaStart, mantissaEnd - mantissaStart);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    const long long magnitude = static_cast<long long>(point) -
                                static_cast<long long>(firstSignificant) -
                                (firstSignificant < point ? 1 : 0) + exponent;
    if (magnitude >= 0) {
        InvalidFloat(text);
    }
    return negative ? -Extended() : Extended();
}

std::string IntToStr(std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FloatToStr(Extended value, const NumberFormat& format) {
    if (value.IsNaN()) {
        return "NAN";
    }
    if (value.IsInfinite()) {
        return value.IsNegative() ? "-INF" : "INF";
    }
    if (value.IsZero()) {
        return "0"; // negative zero included
    }
    constexpr int significantDigits = 15;
    auto [digits, exponent] = ToScientific(value, significantDigits);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out = value.IsNegative() ? "-" : "";
    if (exponent >= significantDigits || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += format.decimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += IntToStr(exponent);
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            out += digits;
            out.append(wholeDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, wholeDigits);
            out += format.decimalSeparator;
            out.append(digits, wholeDigits);
        }
    } else {
        out += '0';
        out += format.decimalSeparator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

} // namespace platform
