// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/convert.h"
#include "platform/fpu.h"
#include "support/errors.h"
#include "support/extended.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <thread>

Q_DECLARE_METATYPE(long double)

namespace {

const platform::NumberFormat french{','};
const platform::NumberFormat english{'.'};

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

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
    QTest::addColumn<long double>("expected");
    QTest::newRow("integer") << "42" << QChar(',') << 42.0L;
    QTest::newRow("decimal comma") << "1,5" << QChar(',') << 1.5L;
    QTest::newRow("decimal point") << "1.5" << QChar('.') << 1.5L;
    QTest::newRow("negative") << "-2,25" << QChar(',') << -2.25L;
    QTest::newRow("plus sign") << "+3" << QChar(',') << 3.0L;
    QTest::newRow("blanks around") << "  7  " << QChar(',') << 7.0L;
    QTest::newRow("exponent") << "1e3" << QChar(',') << 1000.0L;
    QTest::newRow("capital negative exponent") << "25E-2" << QChar(',') << 0.25L;
    QTest::newRow("exponent with plus") << "2,5e+1" << QChar(',') << 25.0L;
    QTest::newRow("no whole digits") << ",5" << QChar(',') << 0.5L;
    QTest::newRow("no fraction digits") << "5," << QChar(',') << 5.0L;
    QTest::newRow("leading zeros") << "007" << QChar(',') << 7.0L;
    QTest::newRow("below the smallest magnitude is zero") << "-1e-5000" << QChar(',') << -0.0L;
    QTest::newRow("100,000 digits after the comma")
        << "0," + QString(100000, '3') << QChar(',') << 1.0L / 3;
    QTest::newRow("largest extended value")
        << "1,18973149535723176502e4932" << QChar(',') << std::numeric_limits<long double>::max();
}

void TestConversions::strToFloat() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(long double, expected);
    const long double value =
        platform::StrToFloat(Utf8(text), platform::NumberFormat{separator.toLatin1()});
    QVERIFY2(value == expected, qPrintable(QString::number(double(value))));
    QCOMPARE(std::signbit(value), std::signbit(expected));
}

void TestConversions::strToFloatRejects_data() {
    QTest::addColumn<QString>("text");
    // Well formed, but beyond the extended range: rejected as too large.
    QTest::addColumn<bool>("beyondRange");
    for (const char* text : {"", " ", "1.5", "1,5,5", "--1", "+-1", "1e", "e5", "1e+", ",", "-",
                             "inf", "nan", "0x1p3", "1 000", "1,5 x", "\t1", "1\t"}) {
        QTest::newRow(text) << QString(text) << false;
    }
    QTest::newRow("1e5000") << QStringLiteral("1e5000") << true;
    QTest::newRow("-1e5000") << QStringLiteral("-1e5000") << true;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0667") << false;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF17") << false;
    QTest::newRow("non-breaking space") << QStringLiteral("1\u00A0000") << false;
    QTest::newRow("100,000 digits") << "1" + QString(99999, '0') << true;
    QTest::newRow("NUL inside the text") << QString::fromUtf8("1\0"
                                                              "5",
                                                              3)
                                         << false;
}

void TestConversions::strToFloatRejects() {
    QFETCH(QString, text);
    QFETCH(bool, beyondRange);
    SKIP_BEYOND_EXTENDED_RANGE_UNDER_VALGRIND_IF(beyondRange);
    const std::string typed = Utf8(text);
    QCOMPARE(PlatformErrorOf([&] { platform::StrToFloat(typed, french); }),
             "'" + typed + "' is not a valid floating point value");
}

void TestConversions::strToFloatKeepsExtendedPrecision() {
    SKIP_UNDER_VALGRIND_IF(true);
#if defined(__x86_64__) || defined(__i386__)
    static_assert(std::numeric_limits<long double>::digits == 64);
#endif
    QVERIFY(platform::StrToFloat("0,1", french) == 0.1L);
    QVERIFY(platform::StrToFloat("0,1", french) != static_cast<long double>(0.1));
}

// A thread that sets the unit's precision computes with the extended format's full mantissa,
// whatever it started with.
void TestConversions::extendedPrecisionInAnyThread() {
    SKIP_UNDER_VALGRIND_IF(true);
    bool inUse = false;
    bool extendedSum = false;
    std::thread([&] {
        platform::UseExtendedPrecision();
        inUse = platform::ExtendedPrecisionInUse();
        volatile long double one = 1;
        extendedSum = one + std::numeric_limits<long double>::epsilon() != one;
    }).join();
    QVERIFY(inUse);
    QVERIFY(extendedSum);
}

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
    QTest::newRow("all bits set is -1") << "$FFFFFFFF" << -1;
    QTest::newRow("top bit alone") << "$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("hex after spaces") << "  $10" << 16;
    QTest::newRow("hex with leading zeros") << "$0000000001" << 1;
}

void TestConversions::strToInt() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(platform::StrToInt(Utf8(text)), expected);
}

void TestConversions::strToIntRejects_data() {
    QTest::addColumn<QString>("text");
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

void TestConversions::floatToStr_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0L << "2";
    QTest::newRow("half") << 7.0L / 2 << "3,5";
    QTest::newRow("negative half") << -7.0L / 2 << "-3,5";
    QTest::newRow("one third") << 1.0L / 3 << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0L / 3 << "0,666666666666667";
    QTest::newRow("22/7") << 22.0L / 7 << "3,14285714285714";
    QTest::newRow("largest quotient") << 2147483647.0L << "2147483647";
    QTest::newRow("smallest quotient") << -2147483648.0L << "-2147483648";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("15 digits stay plain") << 999999999999999.0L << "999999999999999";
    QTest::newRow("rounding to 15 digits") << 123456789012345.6L << "123456789012346";
    QTest::newRow("rounding carries into a new digit") << 0.99999999999999999L << "1";
    QTest::newRow("exponent 15 is scientific") << 1e15L << "1E15";
    QTest::newRow("large scientific") << 1.5e20L << "1,5E20";
    QTest::newRow("exponent -5 stays plain") << 1e-5L << "0,00001";
    QTest::newRow("exponent -6 is scientific") << 1e-6L << "1E-6";
    QTest::newRow("small scientific") << 4.65661287524579e-10L << "4,65661287524579E-10";
    QTest::newRow("scientific drops trailing zeros") << 1.0L / 2147483647 << "4,6566128752458E-10";
    QTest::newRow("small plain") << 0.000012345L << "0,000012345";
    QTest::newRow("largest extended")
        << std::numeric_limits<long double>::max() << "1,18973149535723E4932";
}

void TestConversions::floatToStr() {
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(platform::FloatToStr(value, french)), text);
}

void TestConversions::floatToStrRoundTrips() {
    QCOMPARE(platform::FloatToStr(3.5L, english), "3.5");
    for (long double value : {1.0L / 3, -22.0L / 7, 1e-300L, 6.02214076e23L, 1.0L / 2147483648}) {
        const long double back = platform::StrToFloat(platform::FloatToStr(value, french), french);
        QVERIFY(std::fabs(back - value) <= std::fabs(value) * 1e-14L);
    }
}

void TestConversions::floatingPointFaults_data() {
    QTest::addColumn<long double>("a");
    QTest::addColumn<long double>("b");
    QTest::addColumn<bool>("divide");
    QTest::addColumn<QString>("message");
    QTest::newRow("division by zero") << 5.0L << 0.0L << true << "Floating point division by zero";
    QTest::newRow("negative by zero") << -5.0L << 0.0L << true << "Floating point division by zero";
    QTest::newRow("zero by zero") << 0.0L << 0.0L << true << "Invalid floating point operation";
    QTest::newRow("ordinary quotient") << 7.0L << 2.0L << true << "(no error)";
    // The calculators divide 32-bit integers and the check multiplies finite values, but the
    // run-time's operations answer any operands as the unit's exceptions do.
    QTest::newRow("not a number by zero") << std::numeric_limits<long double>::quiet_NaN() << 0.0L
                                          << true << "Invalid floating point operation";
    QTest::newRow("overflowing quotient")
        << std::numeric_limits<long double>::max() << 0.5L << true << "Floating point overflow";
    QTest::newRow("infinity by a number is no fault")
        << std::numeric_limits<long double>::infinity() << 2.0L << true << "(no error)";
    QTest::newRow("infinity times zero") << std::numeric_limits<long double>::infinity() << 0.0L
                                         << false << "Invalid floating point operation";
    QTest::newRow("overflowing product")
        << std::numeric_limits<long double>::max() << 2.0L << false << "Floating point overflow";
    QTest::newRow("ordinary product") << 1e4000L << 1e-4000L << false << "(no error)";
}

void TestConversions::floatingPointFaults() {
    QFETCH(long double, a);
    QFETCH(long double, b);
    QFETCH(bool, divide);
    QFETCH(QString, message);
    // Beyond the double range, a value valgrind computes with is no longer the one given.
    const bool beyondDouble = std::isfinite(a) && std::fabs(a) > std::numeric_limits<double>::max();
    SKIP_UNDER_VALGRIND_IF(!divide || beyondDouble);
    QCOMPARE(QString::fromStdString(PlatformErrorOf(
                 [&] { divide ? platform::FloatDivide(a, b) : platform::FloatMultiply(a, b); })),
             message);
}

void TestConversions::separatorFromLocale_data() {
    QTest::addColumn<uint>("reported");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("french comma") << uint(',') << QChar(',');
    QTest::newRow("point") << uint('.') << QChar('.');
    QTest::newRow("arabic decimal separator falls back") << 0x066Bu << QChar('.');
    QTest::newRow("a digit falls back") << uint('0') << QChar('.');
}

void TestConversions::separatorFromLocale() {
    QFETCH(uint, reported);
    QFETCH(QChar, separator);
    QCOMPARE(platform::NumberFormatWithSeparator(char32_t(reported)).decimalSeparator,
             separator.toLatin1());
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
