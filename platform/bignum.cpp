// SPDX-License-Identifier: GPL-3.0-or-later
#include "bignum.h"

#include <algorithm>
#include <bit>

namespace platform {

// Stores an unsigned number as 32-bit words and computes on it exactly, in place. Zero is the
// empty vector, and steps that can clear top words trim them, so bit length and comparison can
// rely on a nonzero top word. Decimal text and powers of five are built by small multiplications,
// and division works bit by bit through comparing, subtracting and shifting.
BigNum BigNum::FromU64(std::uint64_t value) {
    BigNum n;
    while (value != 0) {
        n.words_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
    return n;
}

BigNum BigNum::FromDecimal(std::string_view digits) {
    BigNum n;
    n.words_.reserve(digits.size() / 9 + 1);
    std::size_t i = 0;
    while (i < digits.size()) {
        // Nine digits at a time: 10^9 fits in 32 bits.
        std::uint32_t chunk = 0;
        // The scale grows with the digits actually read, so a short last chunk works: "1234567890"
        // gives 123456789, then times 10 plus 0.
        std::uint32_t scale = 1;
        for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        n.MulSmall(scale, chunk);
    }
    return n;
}

int BigNum::BitLength() const {
    if (words_.empty()) {
        return 0;
    }
    return static_cast<int>(words_.size() * 32) - std::countl_zero(words_.back());
}

void BigNum::MulSmall(std::uint32_t factor, std::uint32_t addend) {
    // A word times the factor plus the carry stays below 2^64, so nothing is lost. On zero the
    // loop does not run and the addend alone becomes the value.
    std::uint64_t carry = addend;
    for (std::uint32_t& word : words_) {
        const std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        words_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
}

void BigNum::MulPow5(int power) {
    constexpr std::uint32_t pow5_13 = 1220703125; // the largest power of five in 32 bits
    // For power 15 this multiplies once by 5^13 and leaves 25 for the last step.
    for (; power >= 13; power -= 13) {
        MulSmall(pow5_13);
    }
    std::uint32_t rest = 1;
    for (; power > 0; --power) {
        rest *= 5;
    }
    MulSmall(rest);
}

void BigNum::ShiftLeft(int bits) {
    // Zero must leave here, or the insertion below would give it zero words and break the
    // representation.
    if (words_.empty() || bits == 0) {
        return;
    }
    const auto wordShift = static_cast<std::size_t>(bits / 32);
    const int bitShift = bits % 32;
    // A shift by 32 is undefined on a 32-bit word, so whole-word shifts skip this part.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& word : words_) {
            const std::uint32_t next = word >> (32 - bitShift);
            word = (word << bitShift) | carry;
            carry = next;
        }
        if (carry != 0) {
            words_.push_back(carry);
        }
    }
    words_.insert(words_.begin(), wordShift, 0);
}

void BigNum::ShiftRightOne() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::uint32_t above = i + 1 < words_.size() ? words_[i + 1] : 0;
        words_[i] = (words_[i] >> 1) | (above << 31);
    }
    Trim();
}

UInt128 BigNum::TopBits(int shift, bool& sticky) const {
    const auto firstWord = static_cast<std::size_t>(shift / 32);
    const int bitShift = shift % 32;
    sticky = false;
    for (std::size_t i = 0; i < std::min(firstWord, words_.size()); ++i) {
        sticky = sticky || words_[i] != 0;
    }
    if (bitShift != 0 && firstWord < words_.size()) {
        sticky = sticky || (words_[firstWord] & ((std::uint32_t{1} << bitShift) - 1)) != 0;
    }
    // Five words from firstWord hold the 128 bits; each word's bit 0 lands at 32k - bitShift.
    UInt128 bits = 0;
    for (std::size_t k = 0; k < 5 && firstWord + k < words_.size(); ++k) {
        const UInt128 word = words_[firstWord + k];
        // For shift 40, firstWord is 1 and bitShift 8: the first word moves right by 8, the next
        // lands at bit 24 and the fifth at 120. With bitShift 0 the fifth would land at 128 and is
        // left out.
        const int position = static_cast<int>(32 * k) - bitShift;
        if (position < 128) {
            bits |= position < 0 ? word >> -position : word << position;
        }
    }
    return bits;
}

int BigNum::Compare(const BigNum& a, const BigNum& b) {
    if (a.words_.size() != b.words_.size()) {
        return a.words_.size() < b.words_.size() ? -1 : 1;
    }
    for (std::size_t i = a.words_.size(); i-- > 0;) {
        if (a.words_[i] != b.words_[i]) {
            return a.words_[i] < b.words_[i] ? -1 : 1;
        }
    }
    return 0;
}

void BigNum::Subtract(const BigNum& other) {
    // As other is not larger, no borrow remains after the top word.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::int64_t difference = std::int64_t{words_[i]} - borrow -
                                  (i < other.words_.size() ? std::int64_t{other.words_[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) {
            difference += std::int64_t{1} << 32;
        }
        words_[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
}

void BigNum::Trim() {
    while (!words_.empty() && words_.back() == 0) {
        words_.pop_back();
    }
}

UInt128 BigNum::DivideSmallQuotient(BigNum& numerator, const BigNum& denominator, int bits) {
    // The denominator must not be zero. For 13 by 3 with bits 3, shifted starts at 12: it is
    // subtracted once, setting bit 2, then 6 and 3 do not fit into 1, giving quotient 4 and
    // remainder 1.
    BigNum shifted = denominator;
    shifted.ShiftLeft(bits - 1);
    UInt128 quotient = 0;
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (Compare(numerator, shifted) >= 0) {
            numerator.Subtract(shifted);
            quotient |= static_cast<UInt128>(1) << bit;
        }
        shifted.ShiftRightOne();
    }
    return quotient;
}

} // namespace platform
