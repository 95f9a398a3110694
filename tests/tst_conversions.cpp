// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/convert.h"
#include "platform/fpu.h"
#include "support/errors.h"
#include "support/extended.h"

#include <QTest>

#include <limits>
#include <system_error>
#include <thread>

using platform::Extended;
// Checks the conversions between text and numbers, and the faults of floating-point division and
// multiplication, for values in the 80-bit extended format. Expected values are built from small
// integers, from raw bits or by reading text, and compared by bits where rounding or the sign of
// zero matters. Rejected text and arithmetic faults surface as exceptions, whose messages are
// compared in full. Tests that depend on more than double precision or range are skipped under
// valgrind, which does not reproduce them.
Q_DECLARE_METATYPE(platform::Extended)

namespace {

const platform::NumberFormat french{','};
// Used for values written in the tables and for failure messages, whatever separator the row under
// test uses.
const platform::NumberFormat english{'.'};

// A value of the tables, read as the program reads it.
Extended Read(const char* text) {
    // This goes through the very function tested above all in strToFloat, so rows built with it
    // also rely on reading being right.
    return platform::StrToFloat(text, english);
}

// The length is carried over, so a NUL inside the text survives and the functions under test get
// to see it.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// Tables and tests pair up by name; the three slots without a _data partner hold their cases in
// their own bodies.
class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void strToFloat_data();
    void strToFloat();
    void strToFloatRejects_data();
    void strToFloatRejects();
    void strToFloatKeepsExtendedPrecision();
    void extendedPrecisionInAnyThread();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
    void floatToStr_data();
    void floatToStr();
    void floatToStrRoundTrips();
    void floatingPointFaults_data();
    void floatingPointFaults();
    void separatorFromLocale_data();
    void separatorFromLocale();
};

void TestConversions::strToFloat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Extended>("expected");
    // Halves and quarters are exact in binary, so these expected values carry no rounding of their
    // own.
    const Extended half = Extended(1) / 2;
    const Extended quarter = half / 2;
    QTest::newRow("integer") << "42" << QChar(',') << Extended(42);
    QTest::newRow("decimal comma") << "1,5" << QChar(',') << Extended(3) / 2;
    QTest::newRow("decimal point") << "1.5" << QChar('.') << Extended(3) / 2;
    // -9 / 4 is exactly -2,25.
    QTest::newRow("negative") << "-2,25" << QChar(',') << Extended(-9) / 4;
    QTest::newRow("plus sign") << "+3" << QChar(',') << Extended(3);
    QTest::newRow("blanks around") << "  7  " << QChar(',') << Extended(7);
    QTest::newRow("exponent") << "1e3" << QChar(',') << Extended(1000);
    QTest::newRow("capital negative exponent") << "25E-2" << QChar(',') << quarter;
    QTest::newRow("exponent with plus") << "2,5e+1" << QChar(',') << Extended(25);
    // Digits may be missing on one side of the separator, as here and in the next row, but not on
    // both: a lone "," is among the rejected texts.
    QTest::newRow("no whole digits") << ",5" << QChar(',') << half;
    QTest::newRow("no fraction digits") << "5," << QChar(',') << Extended(5);
    QTest::newRow("leading zeros") << "007" << QChar(',') << Extended(7);
    // Too small a magnitude is not an error, unlike too large a one. The sign is kept, giving
    // negative zero.
    QTest::newRow("below the smallest magnitude is zero")
        << "-1e-5000" << QChar(',') << -Extended();
    // Below the normal range, the nearest subnormal; below half the smallest one, zero.
    QTest::newRow("smallest subnormal")
        << "3,6451995318824746025e-4951" << QChar(',') << Extended::DenormMin();
    // Half of the smallest subnormal is about 1,82e-4951. 1,9e-4951 lies above that and rounds up
    // to it, while the 1,8e-4951 of the next row rounds to zero.
    QTest::newRow("above half the smallest subnormal")
        << "1,9e-4951" << QChar(',') << Extended::DenormMin();
    QTest::newRow("below half the smallest subnormal is zero")
        << "-1,8e-4951" << QChar(',') << -Extended();
    // So many digits lie far closer to 1/3 than the format can tell apart, so the nearest value is
    // the same as that of the division.
    QTest::newRow("100,000 digits after the comma")
        << "0," + QString(100000, '3') << QChar(',') << Extended(1) / 3;
    // 1 + 2^-64 lies half-way between 1 and the next value, 1 + 2^-63: a tie, to even (1), unless
    // a digit after it says the text is above; the reading must not drop that digit, however far
    // it comes (here past the 12,000th).
    const QString tieAfterOne =
        QStringLiteral("1,0000000000000000000542101086242752217003726400434970855712890625");
    // The format stores its integer bit explicitly, so 1 is that bit alone, and the lowest
    // mantissa bit adds 2^-63.
    const Extended afterOne =
        Extended::FromBits(Extended::exponentBias, Extended::integerBit | 1); // 1 + 2^-63
    // The appended zeros do not change the value, so it remains an exact tie.
    QTest::newRow("a tie is read to even")
        << tieAfterOne + QString(12000, '0') << QChar(',') << Extended(1);
    QTest::newRow("above a tie by a digit past the 12,000th")
        << tieAfterOne + QString(12000, '0') + '1' << QChar(',') << afterOne;
    // Replacing the final 5 by 4 and a run of nines gives a text just under the tie, which must
    // round down however near it comes.
    QTest::newRow("below a tie by digits past the 12,000th")
        << tieAfterOne.chopped(1) + '4' + QString(12000, '9') << QChar(',') << Extended(1);
    // The text has been rounded to 21 digits; it must still read as the largest value and not be
    // refused as out of range.
    QTest::newRow("largest extended value")
        << "1,18973149535723176502e4932" << QChar(',') << Extended::Max();
}

void TestConversions::strToFloat() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(Extended, expected);
    // The second condition covers values in double's range that need more mantissa bits than a
    // double has.
    SKIP_UNDER_VALGRIND_IF(BeyondDouble(expected) || FinerThanDouble(expected));
    const Extended value =
        platform::StrToFloat(Utf8(text), platform::NumberFormat{separator.toLatin1()});
    // Comparing bits separates negative zero from zero, which == would treat as equal.
    QVERIFY2(value.SameBits(expected), platform::FloatToStr(value, english).c_str());
}

void TestConversions::strToFloatRejects_data() {
    QTest::addColumn<QString>("text");
    // Well formed, but beyond the extended range: rejected as too large.
    QTest::addColumn<bool>("beyondRange");
    // The texts are read with a comma as separator, so "1.5" fails. Only spaces may surround a
    // number, not tabs, and the names and hexadecimal forms that the C library's strtold accepts
    // are refused.
    for (const char* text : {"", " ", "1.5", "1,5,5", "--1", "+-1", "1e", "e5", "1e+", ",", "-",
                             "inf", "nan", "0x1p3", "1 000", "1,5 x", "\t1", "1\t"}) {
        QTest::newRow(text) << QString(text) << false;
    }
    QTest::newRow("1e5000") << QStringLiteral("1e5000") << true;
    QTest::newRow("-1e5000") << QStringLiteral("-1e5000") << true;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0667") << false;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF17") << false;
    QTest::newRow("non-breaking space") << QStringLiteral("1\u00A0000") << false;
    // A one followed by 99,999 zeros: plain digits can pass the range just as an exponent can.
    QTest::newRow("100,000 digits") << "1" + QString(99999, '0') << true;
    // The explicit size of 3 keeps the text from ending at the NUL. The literal is split because
    // "\05" would be read as a single octal escape.
    QTest::newRow("NUL inside the text") << QString::fromUtf8("1\0"
                                                              "5",
                                                              3)
                                         << false;
}

void TestConversions::strToFloatRejects() {
    QFETCH(QString, text);
    QFETCH(bool, beyondRange);
    SKIP_BEYOND_EXTENDED_RANGE_UNDER_VALGRIND_IF(beyondRange);
    // The message quotes the text exactly as typed, spaces included, so the expected string is
    // built from the same bytes.
    const std::string typed = Utf8(text);
    QCOMPARE(PlatformErrorOf([&] { platform::StrToFloat(typed, french); }),
             "'" + typed + "' is not a valid floating point value");
}

// 0,1 is 1,6 × 2^-4, so the biased exponent is 16383 - 4 = 16379, or 0x3FFB. The repeating
// mantissa is rounded up in its last digit, from C to D.
void TestConversions::strToFloatKeepsExtendedPrecision() {
    SKIP_UNDER_VALGRIND_IF(true);
    // 0.1 to 64 bits, where a double has 53: 0xCCCCCCCCCCCCD000.
    QVERIFY(platform::StrToFloat("0,1", french)
                .SameBits(Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)));
}

// A thread that sets the unit's precision computes with the extended format's full mantissa,
// whatever it started with.
void TestConversions::extendedPrecisionInAnyThread() {
    SKIP_UNDER_VALGRIND_IF(true);
    bool inUse = false;
    bool extendedSum = false;
    // Starting a std::thread throws std::system_error where threads are not available, and the
    // test is then skipped.
    try {
        std::thread([&] {
            // The precision setting belongs to each thread, so it has to be made inside this one,
            // before the sum.
            platform::UseExtendedPrecision();
            inUse = platform::ExtendedPrecisionInUse();
            // Being volatile, the operand forces the addition to happen at run time; a sum folded
            // by the compiler would say nothing about the unit's setting.
            volatile long double one = 1;
            // With a 64-bit mantissa epsilon is 2^-63. Rounded to 53 bits, 1 + 2^-63 would fall
            // back to 1 and the comparison would fail.
            extendedSum = one + std::numeric_limits<long double>::epsilon() != one;
        }).join();
    } catch (const std::system_error&) {
        QSKIP("this build has no threads (the browser's): the format's precision is its own");
    }
    // Both flags are read only after join, so the thread has finished writing them.
    QVERIFY(inUse);
    QVERIFY(extendedSum);
}

// Spaces may come before the number, then either a signed decimal or a hexadecimal behind $, x, X,
// 0x or 0X.
void TestConversions::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("positive") << "42" << 42;
    QTest::newRow("negative") << "-42" << -42;
    QTest::newRow("plus sign") << "+42" << 42;
    QTest::newRow("leading spaces") << "  12" << 12;
    QTest::newRow("spaces before the sign") << " -4" << -4;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("capital X hex") << "Xff" << 255;
    QTest::newRow("0x hex") << "0x7FFFFFFF" << 2147483647;
    QTest::newRow("0X hex") << "0X10" << 16;
    // Hexadecimal digits give the 32-bit pattern, not a magnitude: all ones is -1 and the top bit
    // alone is the smallest integer.
    QTest::newRow("all bits set is -1") << "$FFFFFFFF" << -1;
    QTest::newRow("top bit alone") << "$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("hex after spaces") << "  $10" << 16;
    // Ten digits are accepted because leading zeros do not count against the 32 bits.
    QTest::newRow("hex with leading zeros") << "$0000000001" << 1;
}

void TestConversions::strToInt() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(platform::StrToInt(Utf8(text)), expected);
}

void TestConversions::strToIntRejects_data() {
    QTest::addColumn<QString>("text");
    // Unlike StrToFloat, a trailing space is refused. So are decimals one past either end of the
    // range, the 33-bit $100000000, and a sign on either side of a hexadecimal prefix.
    for (const char* text :
         {"",    " ",   "+",    "-",   "12 ",        "12a",         "1,5",
          "1.5", "--1", "+-1",  "- 1", "2147483648", "-2147483649", "99999999999999999999",
          "$",   "0x",  "x",    "X",   "$100000000", "-$10",        "+0x10",
          "$-1", "$ 1", "0x 1", "$G",  "\t1",        "1e3"}) {
        QTest::newRow(text) << QString(text);
    }
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0667");
    QTest::newRow("full-width digit") << QStringLiteral("\uFF17");
    QTest::newRow("NUL inside the text") << QString::fromUtf8("1\0"
                                                              "5",
                                                              3);
}

void TestConversions::strToIntRejects() {
    QFETCH(QString, text);
    const std::string typed = Utf8(text);
    QCOMPARE(PlatformErrorOf([&] { platform::StrToInt(typed); }),
             "'" + typed + "' is not a valid integer value");
}

// Values are rounded to 15 significant digits and trailing zeros dropped. Decimal exponents from
// -5 to 14 are written plainly, others with E.
void TestConversions::floatToStr_data() {
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << Extended(2) << "2";
    QTest::newRow("half") << Extended(7) / 2 << "3,5";
    QTest::newRow("negative half") << Extended(-7) / 2 << "-3,5";
    QTest::newRow("one third") << Extended(1) / 3 << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << Extended(2) / 3 << "0,666666666666667";
    QTest::newRow("22/7") << Extended(22) / 7 << "3,14285714285714";
    QTest::newRow("largest quotient") << Extended(2147483647) << "2147483647";
    QTest::newRow("smallest quotient") << Extended(-2147483648LL) << "-2147483648";
    // The sign of zero is dropped in writing, although reading keeps it.
    QTest::newRow("negative zero") << -Extended() << "0";
    QTest::newRow("15 digits stay plain") << Extended(999999999999999) << "999999999999999";
    // The sixteenth digit, 6, rounds 345 up to 346. The exponent is 14, so the text stays plain.
    QTest::newRow("rounding to 15 digits") << Read("123456789012345.6") << "123456789012346";
    // Half-way between two 15-digit values, exactly: to the even one, as the C library does.
    QTest::newRow("a tie rounds to even") << Extended(1000000000000005) << "1E15";
    // The 16 digits end in 15, half-way between 10 and 20, and the even choice is 20. In the row
    // above, 05 goes down to 00.
    QTest::newRow("the next tie rounds up") << Extended(1000000000000015) << "1,00000000000002E15";
    // Seventeen nines round up past the decimal separator, so the layout has to follow the rounded
    // value, 1.
    QTest::newRow("rounding carries into a new digit") << Read("0.99999999999999999") << "1";
    QTest::newRow("exponent 15 is scientific") << Read("1e15") << "1E15";
    QTest::newRow("large scientific") << Read("1.5e20") << "1,5E20";
    QTest::newRow("exponent -5 stays plain") << Read("1e-5") << "0,00001";
    QTest::newRow("exponent -6 is scientific") << Read("1e-6") << "1E-6";
    QTest::newRow("small scientific") << Read("4.65661287524579e-10") << "4,65661287524579E-10";
    // To 15 digits this is 4,65661287524580, whose last zero is removed.
    QTest::newRow("scientific drops trailing zeros")
        << Extended(1) / 2147483647 << "4,6566128752458E-10";
    QTest::newRow("small plain") << Read("0.000012345") << "0,000012345";
    QTest::newRow("largest extended") << Extended::Max() << "1,18973149535723E4932";
    QTest::newRow("smallest subnormal") << Extended::DenormMin() << "3,64519953188247E-4951";
    QTest::newRow("not a number") << Extended::QuietNaN() << "NAN";
    QTest::newRow("minus infinity") << Extended::Infinity(true) << "-INF";
}

void TestConversions::floatToStr() {
    QFETCH(Extended, value);
    QFETCH(QString, text);
    // Values finer than a double still run under valgrind, as 15 digits fit within a double's
    // precision.
    SKIP_UNDER_VALGRIND_IF(BeyondDouble(value));
    QCOMPARE(QString::fromStdString(platform::FloatToStr(value, french)), text);
}

void TestConversions::floatToStrRoundTrips() {
    QCOMPARE(platform::FloatToStr(Extended(7) / 2, english), "3.5");
    // Written, read and written again, a value gives the same text.
    for (const Extended value : {Extended(1) / 3, Extended(-22) / 7, Read("1e-300"),
                                 Read("6.02214076e23"), Extended(1) / 2147483648}) {
        // Fifteen digits do not hold the whole mantissa, so the value read back may differ in its
        // last bits; only the text is required to come out the same.
        const std::string text = platform::FloatToStr(value, french);
        QCOMPARE(platform::FloatToStr(platform::StrToFloat(text, french), french), text);
    }
}

// A nonzero number over zero is a division by zero, while 0 / 0 has no defined value and is an
// invalid operation.
void TestConversions::floatingPointFaults_data() {
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<bool>("divide");
    QTest::addColumn<QString>("message");
    const Extended zero;
    QTest::newRow("division by zero")
        << Extended(5) << zero << true << "Floating point division by zero";
    QTest::newRow("negative by zero")
        << Extended(-5) << zero << true << "Floating point division by zero";
    QTest::newRow("zero by zero") << zero << zero << true << "Invalid floating point operation";
    // "(no error)" is what PlatformErrorOf gives when the call throws nothing.
    QTest::newRow("ordinary quotient") << Extended(7) << Extended(2) << true << "(no error)";
    // The calculators divide 32-bit integers and the check multiplies finite values, but the
    // run-time's operations answer any operands as the unit's exceptions do.
    QTest::newRow("not a number by zero")
        << Extended::QuietNaN() << zero << true << "Invalid floating point operation";
    // Dividing by one half doubles the largest value, so a quotient can overflow too.
    QTest::newRow("overflowing quotient")
        << Extended::Max() << Extended(1) / 2 << true << "Floating point overflow";
    // An infinity that comes in as an operand is passed on; only a finite calculation growing past
    // the range counts as overflow.
    QTest::newRow("infinity by a number is no fault")
        << Extended::Infinity() << Extended(2) << true << "(no error)";
    QTest::newRow("infinity times zero")
        << Extended::Infinity() << zero << false << "Invalid floating point operation";
    QTest::newRow("overflowing product")
        << Extended::Max() << Extended(2) << false << "Floating point overflow";
    // The product is about 1, and neither operand fits in a double.
    QTest::newRow("ordinary product") << Read("1e4000") << Read("1e-4000") << false << "(no error)";
}

void TestConversions::floatingPointFaults() {
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(bool, divide);
    QFETCH(QString, message);
    // Beyond the double range, a value valgrind computes with is no longer the one given.
    SKIP_UNDER_VALGRIND_IF(!divide || BeyondDouble(a));
    // The numeric result is dropped, since the rows are about which fault is raised, if any.
    QCOMPARE(QString::fromStdString(PlatformErrorOf(
                 [&] { divide ? platform::FloatDivide(a, b) : platform::FloatMultiply(a, b); })),
             message);
}

// The separator must be usable as a single plain character; otherwise the point takes its place.
void TestConversions::separatorFromLocale_data() {
    QTest::addColumn<uint>("reported");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("french comma") << uint(',') << QChar(',');
    QTest::newRow("point") << uint('.') << QChar('.');
    // This code point does not fit in one char, and cutting it down would give an unrelated
    // character.
    QTest::newRow("arabic decimal separator falls back") << 0x066Bu << QChar('.');
    // A digit as separator would make numbers ambiguous, so it is turned down as well.
    QTest::newRow("a digit falls back") << uint('0') << QChar('.');
}

void TestConversions::separatorFromLocale() {
    QFETCH(uint, reported);
    QFETCH(QChar, separator);
    // The locale's separator is passed as a full code point, so that values beyond one char reach
    // the function unchanged.
    QCOMPARE(platform::NumberFormatWithSeparator(char32_t(reported)).decimalSeparator,
             separator.toLatin1());
}

// As with any Q_OBJECT class defined in a .cpp file, the generated moc code has to be included
// after it.
QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
