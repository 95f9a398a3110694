// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the differential corpus (corpus.h) to standard output: the cases, and what this
// program's own build, on the x87 unit, computes for each. The cases are the conversion and
// checking tests' tables and thousands of random and crafted ones, from a fixed seed, so the
// same build writes the same corpus.
#include "corpus.h"

#include "platform/x87.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <vector>

namespace {

using platform::Extended;
using platform::UInt128;

std::mt19937_64 generator(20261217);

std::uint64_t Uniform(std::uint64_t low, std::uint64_t high) {
    return std::uniform_int_distribution<std::uint64_t>(low, high)(generator);
}

void Case(const std::string& kind, const std::vector<std::string>& in) {
    std::cout << kind;
    for (const std::string& field : in) {
        std::cout << '\t' << field;
    }
    std::cout << '\t' << corpus::Compute(kind, in) << '\n';
}

// The exact decimal digits of n x 2^k, as "d,ddd...eX" with every digit.
std::string ExactDecimal(UInt128 n, int k) {
    constexpr std::uint32_t base = 1'000'000'000;
    std::vector<std::uint32_t> limbs; // base 10^9, least significant first
    while (n != 0) {
        limbs.push_back(static_cast<std::uint32_t>(n % base));
        n /= base;
    }
    const auto multiply = [&](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    };
    int powers = std::abs(k);
    const std::uint32_t chunk = k >= 0 ? 1U << 29 : 1220703125U; // 2^29 or 5^13
    const int perChunk = k >= 0 ? 29 : 13;
    for (; powers >= perChunk; powers -= perChunk) {
        multiply(chunk);
    }
    for (; powers > 0; --powers) {
        multiply(k >= 0 ? 2 : 5);
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits += std::string(9 - part.size(), '0') + part;
    }
    // n x 5^-k x 10^k when k < 0: the point sits -k digits from the right.
    const long exponent = static_cast<long>(digits.size()) - 1 + (k < 0 ? k : 0);
    return digits.substr(0, 1) + "," + digits.substr(1) + "e" + std::to_string(exponent);
}

// A finite, positive value x = m x 2^e: the texts around the midpoint between x and the next
// value up, which the unit rounds to even: the midpoint exactly, and just below and above it.
void Midpoints(Extended x) {
    const int e = std::max(x.BiasedExponent(), 1) - Extended::exponentBias - 63;
    const std::string exact = ExactDecimal(UInt128{x.Significand()} * 2 + 1, e - 1);
    const std::size_t mark = exact.find('e');
    const std::string mantissa = exact.substr(0, mark);
    const std::string exponent = exact.substr(mark);
    Case("read", {exact, ","});
    Case("read", {mantissa + "0000000001" + exponent, ","});
    // The last digit of an odd multiple of a negative power of two is a 5.
    if (mantissa.back() == '5') {
        Case("read", {mantissa.substr(0, mantissa.size() - 1) + "49999999999" + exponent, ","});
    }
}

Extended RandomNormal(int lowExponent, int highExponent) {
    const auto biased = static_cast<std::uint16_t>(Uniform(lowExponent, highExponent));
    return Extended::FromBits(biased,
                              Extended::integerBit | Uniform(0, (std::uint64_t{1} << 63) - 1));
}

Extended RandomSubnormal() {
    return Extended::FromBits(0, Uniform(1, (std::uint64_t{1} << 63) - 1));
}

// A value from the whole range, with a share of the special ones.
Extended RandomOperand() {
    const std::uint64_t pick = Uniform(0, 99);
    const Extended specials[] = {Extended(),           -Extended(),           Extended(1),
                                 Extended::Max(),      Extended::MinNormal(), Extended::DenormMin(),
                                 Extended::Infinity(), Extended::QuietNaN(),  Extended(255)};
    Extended value;
    if (pick < 10) {
        value = specials[Uniform(0, std::size(specials) - 1)];
    } else if (pick < 20) {
        value = RandomSubnormal();
    } else if (pick < 60) {
        value = RandomNormal(Extended::exponentBias - 70, Extended::exponentBias + 70);
    } else if (pick < 80) {
        // Near either end of the range, where products and quotients overflow or underflow.
        value = Uniform(0, 1) == 0 ? RandomNormal(1, 200) : RandomNormal(0x7FFE - 200, 0x7FFE);
    } else {
        value = RandomNormal(1, 0x7FFE);
    }
    return Uniform(0, 3) == 0 ? -value : value;
}

std::string RandomDigits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + Uniform(i == 0 ? 1 : 0, 9));
    }
    return digits;
}

void ReadCases() {
    // The conversion tests' own texts.
    for (const char* text : {"42",
                             "1,5",
                             "-2,25",
                             "+3",
                             "  7  ",
                             "1e3",
                             "25E-2",
                             "2,5e+1",
                             ",5",
                             "5,",
                             "007",
                             "-1e-5000",
                             "1,18973149535723176502e4932",
                             "",
                             " ",
                             "1.5",
                             "1,5,5",
                             "--1",
                             "+-1",
                             "1e",
                             "e5",
                             "1e+",
                             ",",
                             "-",
                             "inf",
                             "nan",
                             "0x1p3",
                             "1 000",
                             "1,5 x",
                             "1e5000",
                             "-1e5000",
                             "\u0667",
                             "\uFF17",
                             "1\u00A0000",
                             "0,1",
                             "-0",
                             "-0,0",
                             "0e-5000",
                             "-0e5000",
                             "0,000",
                             "1e-4951",
                             "3,6e-4951",
                             "3,7e-4951",
                             "1,8e-4951",
                             "1,9e-4951",
                             "3,3621e-4932",
                             "3,3621031431120935063e-4932",
                             "3,3621031431120935062e-4932",
                             "1,2e4932",
                             "1e4933",
                             "1,18973149535723176503e4932",
                             "1,18973149535723176508e4932",
                             "1,1897314953572317651e4932",
                             "0,333333333333333333333",
                             "0,6666666666666666666667",
                             "0,142857142857142857142857",
                             "1e-4940",
                             "-5e-4945",
                             "1e4932",
                             "9,99999999999999999999e4931",
                             "1e-4932",
                             "1e-4931"}) {
        Case("read", {text, ","});
    }
    Case("read", {"1.5", "."});
    Case("read", {"-2.5e-3", "."});
    Case("read", {"0," + std::string(13000, '3'), ","});
    Case("read", {"1" + std::string(5000, '0'), ","});
    Case("read", {"0," + std::string(4950, '0') + "36451995318824746", ","});
    // Random decimals: 1 to 25 significant digits, all over the range and mostly near 1.
    for (int i = 0; i < 3000; ++i) {
        const std::size_t count = Uniform(1, 25);
        const std::string digits = RandomDigits(count);
        const long exponent = Uniform(0, 3) == 0 ? static_cast<long>(Uniform(0, 9900)) - 4960
                                                 : static_cast<long>(Uniform(0, 60)) - 30;
        std::string text = Uniform(0, 4) == 0 ? "-" : "";
        const bool point = Uniform(0, 5) == 0;
        const std::size_t split = Uniform(0, count);
        text.append(digits, 0, split);
        text += point ? '.' : ',';
        text.append(digits, split);
        if (split == 0 && count > 0 && Uniform(0, 1) == 0) {
            text.insert(text.starts_with('-') ? 1 : 0, 1, '0');
        }
        text += 'e';
        text += std::to_string(exponent);
        Case("read", {text, point ? "." : ","});
    }
    // 20 to 25 repeated digits, as a learner who types a third at length does.
    for (int i = 0; i < 200; ++i) {
        const std::string digit(1, static_cast<char>('0' + Uniform(1, 9)));
        std::string text = "0,";
        for (std::uint64_t k = Uniform(20, 25); k > 0; --k) {
            text += digit;
        }
        Case("read", {text, ","});
    }
    // Half-way between two values, exactly and just off, near 1, among the subnormals and near
    // the largest value.
    for (int i = 0; i < 600; ++i) {
        Midpoints(RandomNormal(Extended::exponentBias - 60, Extended::exponentBias + 60));
    }
    for (int i = 0; i < 4; ++i) {
        Midpoints(RandomSubnormal());
        Midpoints(RandomNormal(1, 1));
        Midpoints(RandomNormal(0x7FFE, 0x7FFE));
    }
    Midpoints(Extended::Max()); // half-way to 2^16384: rounds to even, beyond the range
    Midpoints(Extended::DenormMin());
}

void WriteCases() {
    for (int i = 0; i < 3000; ++i) {
        Extended value = RandomOperand();
        Case("write", {corpus::Bits(value)});
    }
    // Ties at the 16th digit, exact in 64 bits, which round to even.
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t whole = Uniform(100'000'000'000'000, 999'999'999'999'999);
        Case("write", {corpus::Bits(Extended(static_cast<std::int64_t>(whole * 10 + 5)))});
        Case("write", {corpus::Bits(Extended(static_cast<std::int64_t>(whole * 2 + 1)) / 2)});
    }
    // Either side of each power of ten, where the digits carry into a new one and the form
    // turns plain or scientific.
    for (int power = -30; power <= 30; ++power) {
        const long double ten = std::pow(10.0L, power);
        for (long double near : {ten, std::nextafter(ten, 0.0L), std::nextafter(ten, 1e40L),
                                 ten * (1 - 5e-16L), ten * (1 + 5e-16L)}) {
            Case("write", {corpus::Bits(platform::FromLongDouble(near))});
        }
    }
}

void ArithmeticCases() {
    for (int i = 0; i < 4000; ++i) {
        const Extended a = RandomOperand();
        const Extended b = RandomOperand();
        Case("multiply", {corpus::Bits(a), corpus::Bits(b)});
        Case("divide", {corpus::Bits(a), corpus::Bits(b)});
    }
    // What the check multiplies: a learner's number by a numerator or denominator.
    for (int i = 0; i < 1000; ++i) {
        const Extended a = RandomOperand();
        const Extended b(static_cast<std::int64_t>(Uniform(0, 255)));
        Case("multiply", {corpus::Bits(a), corpus::Bits(b)});
    }
}

void QuotientCases() {
    const std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
    const std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
    for (const auto& [a, b] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 3},
                                                            {2, 3},
                                                            {22, 7},
                                                            {5, 0},
                                                            {0, 0},
                                                            {-5, 0},
                                                            {0, 7},
                                                            {int32Min, -1},
                                                            {int32Max, 1},
                                                            {1, int32Max},
                                                            {int32Min, int32Max},
                                                            {-1, 2147483647}}) {
        Case("quotient", {std::to_string(a), std::to_string(b)});
    }
    for (int i = 0; i < 2000; ++i) {
        const auto a = static_cast<std::int64_t>(Uniform(0, 0xFFFFFFFF)) + int32Min;
        const std::int64_t b = i % 2 == 0
                                   ? static_cast<std::int64_t>(Uniform(0, 0xFFFFFFFF)) + int32Min
                                   : static_cast<std::int64_t>(Uniform(0, 2000)) - 1000;
        Case("quotient", {std::to_string(a), std::to_string(b)});
    }
}

void EquivalentCases() {
    const auto fraction = [](std::string numerator, std::string denominator, int n, int d) {
        Case("equivalent",
             {std::to_string(n), std::to_string(d), std::move(numerator), std::move(denominator)});
    };
    for (int i = 0; i < 2000; ++i) {
        int n = 0;
        int d = 0;
        do {
            n = static_cast<int>(Uniform(1, 255));
            d = static_cast<int>(Uniform(2, 255));
        } while (n % d == 0);
        const int k = static_cast<int>(Uniform(1, 40));
        switch (i % 5) {
        case 0: // a multiple, or one off
            fraction(std::to_string(n * k + (i % 10 == 0 ? 1 : 0)), std::to_string(d * k), n, d);
            break;
        case 1: { // decimal numerators and denominators
            const long double scale = static_cast<long double>(Uniform(1, 999)) / 100;
            char numerator[64];
            char denominator[64];
            std::snprintf(numerator, sizeof numerator, "%.2Lf", n * scale);
            std::snprintf(denominator, sizeof denominator, "%.2Lf", d * scale);
            std::string num = numerator;
            std::string den = denominator;
            std::replace(num.begin(), num.end(), '.', ',');
            std::replace(den.begin(), den.end(), '.', ',');
            fraction(num, den, n, d);
            break;
        }
        case 2: { // the value itself over 1, with 20 to 25 significant digits
            char value[64];
            std::snprintf(value, sizeof value, "%.*Le", static_cast<int>(Uniform(19, 24)),
                          static_cast<long double>(n) / d);
            std::string text = value;
            std::replace(text.begin(), text.end(), '.', ',');
            fraction(text, "1", n, d);
            break;
        }
        case 3: // random digits
            fraction(RandomDigits(Uniform(1, 6)) + "," + RandomDigits(Uniform(1, 4)),
                     RandomDigits(Uniform(1, 6)), n, d);
            break;
        default: { // huge and tiny values, zeros, signs and text that is no number
            const char* odd[] = {"1e4932",  "-1e4932", "1e-4940", "0",
                                 "-0",      "abc",     "1e5000",  "1,18973149535723176502e4932",
                                 "3e-4951", "-7",      ""};
            fraction(odd[Uniform(0, std::size(odd) - 1)], odd[Uniform(0, std::size(odd) - 1)], n,
                     d);
            fraction(std::to_string(n) + "e4930", std::to_string(d) + "e4930", n, d);
            break;
        }
        }
    }
    fraction("0,333333333333333333333", "1", 1, 3);
    fraction("1", "3", 2, 6);
    fraction("0", "0", 2, 6);
}

} // namespace

int main() {
    ReadCases();
    WriteCases();
    ArithmeticCases();
    QuotientCases();
    EquivalentCases();
    return std::cout.good() ? 0 : 1;
}
