// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/exercise.h"
#include "support/scriptedrandom.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>

using engine::ExerciseState;

// Checks how exercises are generated, from two sides. Long seeded runs check properties that must
// hold for each draw, that the extremes are reached and that the yes/no choices are balanced;
// scripted random numbers then pin down the exact order and range of the draws. NewExercise
// rewrites a state passed in by the caller, so what it leaves untouched there is checked as well.
class TestGeneration : public QObject {
    Q_OBJECT

private slots:
    void gcd_data();
    void gcd();
    void invariantsHoldOverManyDraws();
    void flagsComeOutNearOneHalf();
    void sameDenominatorKeepsFactor();
    void drawsComeInOrder_data();
    void drawsComeInOrder();
    void newExerciseLeavesSimplification();
};

void TestGeneration::gcd_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("common factor") << 4 << 6 << 2;
    QTest::newRow("smaller first swaps") << 6 << 4 << 2;
    QTest::newRow("coprime") << 20 << 7 << 1;
    QTest::newRow("one divides the other") << 120 << 20 << 20;
    QTest::newRow("equal") << 7 << 7 << 7;
    QTest::newRow("numerator one") << 12 << 1 << 1;
    // The test casts both operands to 8 bits, so values in this table must stay within 255.
    QTest::newRow("largest values") << 220 << 110 << 110;
}

void TestGeneration::gcd() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(engine::Gcd(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)), expected);
}

void TestGeneration::invariantsHoldOverManyDraws() {
    platform::MtRandom random(20261216);
    // One state is reused for all the draws, so a value wrongly carried over from the previous
    // exercise would show up as a broken rule.
    ExerciseState state{};
    int largestDenom = 0;
    int largestNumer = 0;
    bool sawImproper = false;
    for (int i = 0; i < 50000; ++i) {
        engine::NewExercise(state, random);
        const int n1 = state.numer1, d1 = state.denom1, n2 = state.numer2, d2 = state.denom2;
        const QString what = QStringLiteral("draw %1: %2/%3 %4 %5/%6")
                                 .arg(i)
                                 .arg(n1)
                                 .arg(d1)
                                 .arg(state.addition ? '+' : '-')
                                 .arg(n2)
                                 .arg(d2);
        QVERIFY2(n1 >= 1 && n1 <= 20 && n2 >= 1 && n2 <= 20, qPrintable(what));
        // Uses the standard library's gcd rather than the engine's own, so that an error in the
        // latter cannot hide itself.
        QVERIFY2(std::gcd(n1, d1) == 1 && std::gcd(n2, d2) == 1, qPrintable(what));
        if (state.sameDenom) {
            QVERIFY2(d1 == d2 && d1 >= 2 && d1 <= 21, qPrintable(what));
        } else {
            // The larger denominator is the smaller times the factor, so it is also the common
            // denominator: at most 12 * 10 = 120.
            const int smaller = std::min(d1, d2);
            const int larger = std::max(d1, d2);
            QVERIFY2(smaller >= 2 && smaller <= 12, qPrintable(what));
            QVERIFY2(state.factor >= 2 && state.factor <= 10, qPrintable(what));
            QVERIFY2(larger == state.factor * smaller, qPrintable(what));
            QVERIFY2((d2 > d1) == state.secondIsMultiple, qPrintable(what));
        }
        if (!state.addition) {
            // Cross-multiplied to stay in whole numbers: with positive denominators, n1/d1 > n2/d2
            // exactly when n1 * d2 > n2 * d1.
            QVERIFY2(n1 * d2 > n2 * d1, qPrintable(what)); // strictly positive difference
        }
        QVERIFY(!state.simplifying);
        largestDenom = std::max({largestDenom, d1, d2});
        largestNumer = std::max({largestNumer, n1, n2});
        sawImproper = sawImproper || n1 > d1 || n2 > d2;
    }
    // Equality shows that the upper bounds are really reached; a generator stuck on small values
    // would pass the checks in the loop.
    QCOMPARE(largestDenom, 120);
    QCOMPARE(largestNumer, 20);
    QVERIFY(sawImproper);
}

void TestGeneration::flagsComeOutNearOneHalf() {
    platform::MtRandom random(7);
    ExerciseState state{};
    constexpr int draws = 40000;
    int additions = 0, same = 0, secondMultiple = 0;
    for (int i = 0; i < draws; ++i) {
        engine::NewExercise(state, random);
        additions += state.addition;
        same += state.sameDenom;
        // Counted over all exercises, because this flag is drawn even when the denominators are
        // equal and it has no effect.
        secondMultiple += state.secondIsMultiple;
    }
    // Six standard deviations of a fair coin over 40,000 tosses is 600.
    for (int count : {additions, same, secondMultiple}) {
        QVERIFY2(std::abs(count - draws / 2) < 600, qPrintable(QString::number(count)));
    }
}

void TestGeneration::sameDenominatorKeepsFactor() {
    // addition, same denominators, (multiple side drawn anyway), denominator 5, numerators 2 and 1
    ScriptedRandom random({0, 0, 1, 3, 1, 0});
    ExerciseState state{};
    // Equal denominators draw no factor, so the value set here must survive. The script has six
    // numbers: three flags, 3 for the denominator 3 + 2 = 5, then 1 and 0 for the numerators 2 and
    // 1.
    state.factor = 7;
    engine::NewExercise(state, random);
    QVERIFY(random.Exhausted());
    QCOMPARE(state.factor, 7);
    QCOMPARE(state.denom1, 5);
    QCOMPARE(state.denom2, 5);
}

void TestGeneration::drawsComeInOrder_data() {
    QTest::addColumn<QList<uint>>("draws");
    // The bound passed with each draw. Factor and denominators are the drawn number plus 2,
    // numerators the number plus 1: in the first row, draws 1 and 2 give the factor 3 and the
    // denominator 4. A numerator that is not coprime with its denominator is redrawn alone, while
    // a difference that is not positive redraws both.
    QTest::addColumn<QList<uint>>("ranges");
    QTest::addColumn<QList<int>>("exercise"); // addition, numer1, denom1, numer2, denom2, factor

    // factor 3, smaller 4 so denom2 = 12; numerator 2 is refused over 4, 3 taken; then 5.
    QTest::newRow("addition, second denominator a multiple")
        << QList<uint>{0, 1, 0, 1, 2, 1, 2, 4} << QList<uint>{2, 2, 2, 9, 11, 20, 20, 20}
        << QList<int>{1, 3, 4, 5, 12, 3};
    // factor 2, smaller 3 so denom1 = 6.
    QTest::newRow("addition, first denominator a multiple")
        << QList<uint>{0, 1, 1, 0, 1, 0, 0} << QList<uint>{2, 2, 2, 9, 11, 20, 20}
        << QList<int>{1, 1, 6, 1, 3, 2};
    // denominator 4: 1/4 - 3/4 and 3/4 - 3/4 are drawn again, 3/4 - 1/4 is kept.
    QTest::newRow("subtraction redraws both numerators")
        << QList<uint>{1, 0, 0, 2, 0, 2, 2, 2, 2, 0}
        << QList<uint>{2, 2, 2, 20, 20, 20, 20, 20, 20, 20} << QList<int>{0, 3, 4, 1, 4, 0};
}

void TestGeneration::drawsComeInOrder() {
    QFETCH(QList<uint>, draws);
    QFETCH(QList<uint>, ranges);
    QFETCH(QList<int>, exercise);
    ScriptedRandom random(std::deque<std::uint32_t>(draws.begin(), draws.end()));
    ExerciseState state{};
    engine::NewExercise(state, random);
    QVERIFY(random.Exhausted());
    // Comparing the bounds catches a reordering of the draws that would still produce valid
    // exercises but change what a given seed yields.
    QCOMPARE(QList<uint>(random.ranges.begin(), random.ranges.end()), ranges);
    QCOMPARE((QList<int>{state.addition, state.numer1, state.denom1, state.numer2, state.denom2,
                         state.factor}),
             exercise);
}

void TestGeneration::newExerciseLeavesSimplification() {
    platform::MtRandom random(1);
    ExerciseState state{};
    state.simplifying = true;
    // Arbitrary values that only have to be recognisable after the call.
    state.resultNumer = 9;
    state.stepDenom2 = 18;
    engine::NewExercise(state, random);
    QVERIFY(!state.simplifying);
    // The expected values wait for the next first-stage validation.
    QCOMPARE(state.resultNumer, 9);
    QCOMPARE(state.stepDenom2, 18);
}

// No application object is created: these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestGeneration)
#include "tst_generation.moc"
