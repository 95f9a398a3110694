// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/checking.h"
#include "support/errors.h"
#include "support/extended.h"
#include "support/fractions.h"

#include <QTest>

using engine::AnswerBoxes;
using engine::CheckOutcome;
using engine::ExerciseState;

// Checks how an answer to a fraction exercise is judged, from computing the expected values to the
// two stages of validation. In the first stage the boxes must match the expected texts exactly; a
// right but reducible result switches the state to the second stage, where the reduced fraction is
// read from later boxes and converted to numbers. Tables in the _data slots feed the slots of the
// same name, each row working on its own copy of the exercise. ValidateAnswer changes the state it
// is given, so the checks on stage and result come after the call.
Q_DECLARE_METATYPE(CheckOutcome)
Q_DECLARE_METATYPE(ExerciseState)
Q_DECLARE_METATYPE(engine::Stage)

namespace {

// The second stage converts typed text with this format, so "0,5" is a number in these tables and
// "0.5" is an error.
const platform::NumberFormat french{','};

// Assigns the texts by position, the first to edit1. A shorter list leaves the remaining boxes as
// the default constructor made them; the list must hold at most eight texts, since the index goes
// straight into the array below.
AnswerBoxes Boxes(const QStringList& texts) {
    AnswerBoxes boxes;
    // The boxes are separate members, so an array of pointers to them lets the loop reach them by
    // index.
    std::string* fields[] = {&boxes.edit1, &boxes.edit2, &boxes.edit3, &boxes.edit4,
                             &boxes.edit5, &boxes.edit6, &boxes.edit7, &boxes.edit8};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *fields[i] = texts[i].toStdString();
    }
    return boxes;
}

// The state after a first-stage validation that asked for the reduced fraction.
ExerciseState Simplifying(ExerciseState state) {
    // The expected result has to be in place before the flag is set: the second stage compares
    // against it. For 1/4 + 1/4 this stores 2/4, not 1/2.
    engine::ComputeExpected(state);
    state.simplifying = true;
    return state;
}

} // namespace

// Qt Test finds the private slots through the meta-object. It runs a _data slot first, then its
// namesake once per row; slots without a table run once.
class TestChecking : public QObject {
    Q_OBJECT

private slots:
    void computeExpected_data();
    void computeExpected();
    void sameDenominatorLeavesStepValues();
    void textIsNumber_data();
    void textIsNumber();
    void firstStage_data();
    void firstStage();
    void correctStaysCorrect();
    void stageAndWholeResult_data();
    void stageAndWholeResult();
    void secondStage_data();
    void secondStage();
    void secondStageErrors_data();
    void secondStageErrors();
};

// The expected denominator is the larger of the two, a multiple of the other. Only the fraction
// with the smaller denominator is scaled, and the result is left unreduced.
void TestChecking::computeExpected_data() {
    QTest::addColumn<ExerciseState>("exercise");
    QTest::addColumn<QList<int>>("expected"); // step n1, d1, n2, d2, result n, d

    // 6 / 3 = 2 scales 1/3 to 2/6, the second fraction stays 1/6, and the sum is 3/6.
    QTest::newRow("second denominator common")
        << Exercise(1, 3, '+', 1, 6) << QList<int>{2, 6, 1, 6, 3, 6};
    // The mirrored case: here the second fraction is scaled, 1/3 becoming 2/6, and 5 + 2 gives
    // 7/6.
    QTest::newRow("first denominator common")
        << Exercise(5, 6, '+', 1, 3) << QList<int>{5, 6, 2, 6, 7, 6};
    QTest::newRow("subtraction") << Exercise(3, 4, '-', 1, 8) << QList<int>{6, 8, 1, 8, 5, 8};
    // The factor is 120 / 12 = 10, so 19 becomes 190, and 190 + 17 = 207. The sum stays over 120
    // although both terms divide by 3.
    QTest::newRow("largest factor and sum")
        << Exercise(19, 12, '+', 17, 120) << QList<int>{190, 120, 17, 120, 207, 120};
}

void TestChecking::computeExpected() {
    QFETCH(ExerciseState, exercise);
    QFETCH(QList<int>, expected);
    engine::ComputeExpected(exercise);
    // The parentheses around the list are needed: the preprocessor would otherwise split it at its
    // commas into extra macro arguments.
    QCOMPARE((QList<int>{exercise.stepNumer1, exercise.stepDenom1, exercise.stepNumer2,
                         exercise.stepDenom2, exercise.resultNumer, exercise.resultDenom}),
             expected);
}

// With equal denominators there is no step to work out, so ComputeExpected fills in the result and
// must not touch the step fields.
void TestChecking::sameDenominatorLeavesStepValues() {
    ExerciseState state = Exercise(5, 4, '-', 1, 4);
    // 11 and 12 differ from anything 5/4 - 1/4 would give for these fields, so an overwrite would
    // show.
    state.stepNumer1 = 11;
    state.stepDenom2 = 12;
    engine::ComputeExpected(state);
    QCOMPARE(state.resultNumer, 4);
    QCOMPARE(state.resultDenom, 4);
    QCOMPARE(state.stepNumer1, 11);
    QCOMPARE(state.stepDenom2, 12);
}

// A box matches only when its text is exactly the plain decimal form of the number. Signs, spaces
// and leading zeros all make it differ, even where the numeric value is the same.
void TestChecking::textIsNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("matches");
    QTest::newRow("plain digits") << "7" << 7 << true;
    QTest::newRow("largest value") << "220" << 220 << true;
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("leading zero never matches") << "07" << 7 << false;
    QTest::newRow("space before") << " 7" << 7 << false;
    QTest::newRow("space after") << "7 " << 7 << false;
    QTest::newRow("plus sign") << "+7" << 7 << false;
    // Compared with 0 on purpose: an empty box must not pass for a zero.
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("another number") << "8" << 7 << false;
    // These characters are digits to Unicode but several bytes long in UTF-8; only the ASCII
    // digits count.
    QTest::newRow("arabic-indic seven") << QStringLiteral("\u0667") << 7 << false;
    QTest::newRow("full-width seven") << QStringLiteral("\uFF17") << 7 << false;
}

void TestChecking::textIsNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, matches);
    // The value is narrowed to eight bits, so the table has to stay within 0 to 255; its largest
    // entry is 220.
    QCOMPARE(engine::TextIsNumber(text.toStdString(), static_cast<std::uint8_t>(value)), matches);
}

// Without the step, the first two boxes hold the result. With it, the first four hold the two
// converted fractions and the next two the result.
void TestChecking::firstStage_data() {
    QTest::addColumn<ExerciseState>("exercise");
    QTest::addColumn<bool>("withStep");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<CheckOutcome>("outcome");

    const ExerciseState quarters = Exercise(1, 4, '+', 1, 4); // 2/4
    QTest::newRow("empty numerator")
        << quarters << false << QStringList{"", "4"} << CheckOutcome::FillAllBoxes;
    QTest::newRow("empty denominator")
        << quarters << false << QStringList{"2", ""} << CheckOutcome::FillAllBoxes;
    // Emptiness is looked at before any value: the wrong 3 is not reported while a box is still
    // blank.
    QTest::newRow("wrong numerator, empty denominator")
        << quarters << false << QStringList{"3", ""} << CheckOutcome::FillAllBoxes;
    QTest::newRow("reducible result")
        << quarters << false << QStringList{"2", "4"} << CheckOutcome::MustSimplify;
    QTest::newRow("wrong numerator whatever the denominator")
        << quarters << false << QStringList{"3", "4"} << CheckOutcome::CalculationWrong;
    // The denominator gets its own outcome only once the numerator is right; with a wrong
    // numerator the answer is CalculationWrong.
    QTest::newRow("right numerator, wrong denominator")
        << quarters << false << QStringList{"2", "8"} << CheckOutcome::DenominatorWrong;
    QTest::newRow("leading zero never matches")
        << quarters << false << QStringList{"02", "4"} << CheckOutcome::CalculationWrong;
    QTest::newRow("space before the numerator")
        << quarters << false << QStringList{" 2", "4"} << CheckOutcome::CalculationWrong;
    QTest::newRow("plus sign on the numerator")
        << quarters << false << QStringList{"+2", "4"} << CheckOutcome::CalculationWrong;
    QTest::newRow("space after the denominator")
        << quarters << false << QStringList{"2", "4 "} << CheckOutcome::DenominatorWrong;
    // 4/4 is reducible like any other fraction with a common factor, so the whole number 1 is
    // asked for next.
    QTest::newRow("whole result") << Exercise(5, 4, '-', 1, 4) << false << QStringList{"4", "4"}
                                  << CheckOutcome::MustSimplify;
    // 5/4 + 2/4 = 7/4. Being greater than one does not matter; 7 and 4 share no factor, so nothing
    // is left to reduce.
    QTest::newRow("irreducible improper result")
        << Exercise(5, 4, '+', 1, 2) << false << QStringList{"7", "4"} << CheckOutcome::Correct;
    // 9/18 equals the expected 3/6, but the first stage compares terms, not values, and 9 is not
    // 3.
    QTest::newRow("product of denominators without the step")
        << Exercise(1, 3, '+', 1, 6) << false << QStringList{"9", "18"}
        << CheckOutcome::CalculationWrong;

    const ExerciseState thirdAndSixth = Exercise(1, 3, '+', 1, 6); // 2/6 + 1/6 = 3/6
    QTest::newRow("step, reducible")
        << thirdAndSixth << true << QStringList{"2", "6", "1", "6", "3", "6"}
        << CheckOutcome::MustSimplify;
    // 6/18 + 3/18 = 9/18 is true arithmetic, yet the step is expected over 6. The result boxes
    // differ as well, and StepWrong shows that the step is judged first.
    QTest::newRow("step over the product of denominators")
        << thirdAndSixth << true << QStringList{"6", "18", "3", "18", "9", "18"}
        << CheckOutcome::StepWrong;
    QTest::newRow("step, only the result numerator empty")
        << thirdAndSixth << true << QStringList{"2", "6", "1", "6", "", "6"}
        << CheckOutcome::FillAllBoxes;
    // All five filled boxes are wrong here, and the blank sixth one still decides the outcome.
    QTest::newRow("step, empty box wins over a wrong one")
        << thirdAndSixth << true << QStringList{"9", "9", "9", "9", "9", ""}
        << CheckOutcome::FillAllBoxes;
    // Each of the four step boxes is checked on its own, the result being right.
    QTest::newRow("wrong first step numerator")
        << thirdAndSixth << true << QStringList{"1", "6", "1", "6", "3", "6"}
        << CheckOutcome::StepWrong;
    QTest::newRow("wrong first step denominator")
        << thirdAndSixth << true << QStringList{"2", "3", "1", "6", "3", "6"}
        << CheckOutcome::StepWrong;
    QTest::newRow("wrong step value, right result")
        << thirdAndSixth << true << QStringList{"2", "6", "2", "6", "3", "6"}
        << CheckOutcome::StepWrong;
    QTest::newRow("wrong second step denominator")
        << thirdAndSixth << true << QStringList{"2", "6", "1", "3", "3", "6"}
        << CheckOutcome::StepWrong;
    // With the four step boxes right, the result is judged by separate outcomes for its numerator
    // and denominator.
    QTest::newRow("step, wrong final numerator")
        << thirdAndSixth << true << QStringList{"2", "6", "1", "6", "4", "6"}
        << CheckOutcome::FinalNumeratorWrong;
    QTest::newRow("step, wrong final denominator")
        << thirdAndSixth << true << QStringList{"2", "6", "1", "6", "3", "18"}
        << CheckOutcome::FinalDenominatorWrong;
    // 6/8 - 1/8 = 5/8 has no common factor, so the exercise ends in the first stage.
    QTest::newRow("step, result in lowest terms")
        << Exercise(3, 4, '-', 1, 8) << true << QStringList{"6", "8", "1", "8", "5", "8"}
        << CheckOutcome::Correct;
    QTest::newRow("step, first denominator common")
        << Exercise(5, 6, '+', 1, 3) << true << QStringList{"5", "6", "2", "6", "7", "6"}
        << CheckOutcome::Correct;
}

void TestChecking::firstStage() {
    QFETCH(ExerciseState, exercise);
    QFETCH(bool, withStep);
    QFETCH(QStringList, boxes);
    QFETCH(CheckOutcome, outcome);
    // This call may move the exercise to the second stage, so it has to run before StageOf is read
    // below.
    QCOMPARE(engine::ValidateAnswer(exercise, Boxes(boxes), withStep, french), outcome);
    // Only a result to reduce enters the second stage.
    QCOMPARE(engine::StageOf(exercise), outcome == CheckOutcome::MustSimplify
                                            ? engine::Stage::Simplification
                                            : engine::Stage::FirstAnswer);
}

// A Correct outcome leaves the state in the first stage, so validating the same boxes again reads
// the same two and gives the same answer.
void TestChecking::correctStaysCorrect() {
    ExerciseState state = Exercise(5, 4, '+', 1, 2);
    const AnswerBoxes boxes = Boxes({"7", "4"});
    QCOMPARE(engine::ValidateAnswer(state, boxes, false, french), CheckOutcome::Correct);
    QCOMPARE(engine::ValidateAnswer(state, boxes, false, french), CheckOutcome::Correct);
}

// ResultIsWhole is expected to be true only where the computed result divides evenly, as 4/2 and
// 4/4 do.
void TestChecking::stageAndWholeResult_data() {
    QTest::addColumn<ExerciseState>("exercise");
    QTest::addColumn<QStringList>("answer"); // validated once when not empty
    QTest::addColumn<engine::Stage>("stage");
    QTest::addColumn<bool>("whole");
    // A default-constructed state stands for no exercise at all, and the validation that follows
    // in the test must leave it so.
    QTest::newRow("nothing drawn yet")
        << ExerciseState{} << QStringList{} << engine::Stage::NoExercise << false;
    QTest::newRow("drawn, not validated")
        << Exercise(1, 4, '+', 1, 4) << QStringList{} << engine::Stage::FirstAnswer << false;
    QTest::newRow("wrong answer") << Exercise(1, 4, '+', 1, 4) << QStringList{"3", "4"}
                                  << engine::Stage::FirstAnswer << false;
    QTest::newRow("right in lowest terms") << Exercise(5, 4, '+', 1, 2) << QStringList{"7", "4"}
                                           << engine::Stage::FirstAnswer << false;
    QTest::newRow("to reduce") << Exercise(1, 4, '+', 1, 4) << QStringList{"2", "4"}
                               << engine::Stage::Simplification << false;
    // 1/2 + 3/2 = 4/2, which reduces to 2.
    QTest::newRow("to reduce to a whole number")
        << Exercise(1, 2, '+', 3, 2) << QStringList{"4", "2"} << engine::Stage::Simplification
        << true;
    QTest::newRow("to reduce to one") << Exercise(5, 4, '-', 1, 4) << QStringList{"4", "4"}
                                      << engine::Stage::Simplification << true;
}

void TestChecking::stageAndWholeResult() {
    QFETCH(ExerciseState, exercise);
    QFETCH(QStringList, answer);
    QFETCH(engine::Stage, stage);
    QFETCH(bool, whole);
    // An empty list means the row examines the state as drawn, without any validation.
    if (!answer.isEmpty()) {
        engine::ValidateAnswer(exercise, Boxes(answer), false, french);
    }
    QCOMPARE(engine::StageOf(exercise), stage);
    QCOMPARE(engine::ResultIsWhole(exercise), whole);
    // A wrong answer next leaves the stage as it was; only a new exercise leaves the second.
    engine::ValidateAnswer(exercise, Boxes({"x", "y", "1", "1"}), false, french);
    // The third and fourth boxes hold numbers rather than letters because the second stage, for a
    // result that is not whole, converts them and would throw on "x".
    QCOMPARE(engine::StageOf(exercise), stage);
}

// The reduced fraction is read from boxes 3 and 4 without the step, and from boxes 7 and 8 with
// it. The earlier boxes are no longer looked at, which is why many rows leave them empty.
void TestChecking::secondStage_data() {
    QTest::addColumn<ExerciseState>("exercise");
    QTest::addColumn<bool>("withStep");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<CheckOutcome>("outcome");

    const ExerciseState quarters = Simplifying(Exercise(1, 4, '+', 1, 4)); // 2/4
    QTest::newRow("lowest terms") << quarters << false << QStringList{"2", "4", "1", "2"}
                                  << CheckOutcome::Correct;
    QTest::newRow("the unreduced result again")
        << quarters << false << QStringList{"2", "4", "2", "4"} << CheckOutcome::CanSimplifyMore;
    // 3/6 has the value of 2/4 without being 1/2, so it earns CanSimplifyMore instead of an error:
    // 3 × 4 and 6 × 2 are both 12.
    QTest::newRow("other equal terms")
        << quarters << false << QStringList{"", "", "3", "6"} << CheckOutcome::CanSimplifyMore;
    QTest::newRow("another fraction")
        << quarters << false << QStringList{"", "", "1", "3"} << CheckOutcome::SimplificationWrong;
    // Conversion accepts surrounding spaces and decimals. 0,5 over 1 equals 2/4, but it is not the
    // expected 1 over 2.
    QTest::newRow("decimal comma and blanks")
        << quarters << false << QStringList{"", "", " 0,5 ", "1"} << CheckOutcome::CanSimplifyMore;
    // Read as 10/20, equal in value to 2/4.
    QTest::newRow("exponents") << quarters << false << QStringList{"", "", "1e1", "2E+1"}
                               << CheckOutcome::CanSimplifyMore;
    QTest::newRow("negative terms")
        << quarters << false << QStringList{"", "", "-1", "-2"} << CheckOutcome::CanSimplifyMore;
    // Comparing by products alone would accept this, as 0 × 4 equals 0 × 2, so a zero denominator
    // needs its own refusal.
    QTest::newRow("zero over zero is no fraction")
        << quarters << false << QStringList{"", "", "0", "0"} << CheckOutcome::SimplificationWrong;
    // "-0" converts to negative zero, which must be refused just like zero.
    QTest::newRow("zero over negative zero")
        << quarters << false << QStringList{"", "", "0,0", "-0"}
        << CheckOutcome::SimplificationWrong;
    QTest::newRow("after a step the last boxes are read")
        << quarters << true << QStringList{"", "", "1", "2", "", "", "1", "2"}
        << CheckOutcome::Correct;
    // The middle boxes hold the right answer 1/2 and the last ones 2/4; the outcome follows the
    // last ones.
    QTest::newRow("after a step the middle boxes are not read")
        << quarters << true << QStringList{"", "", "1", "2", "", "", "2", "4"}
        << CheckOutcome::CanSimplifyMore;

    // A wrong reduction is wrong whichever side of the result its value falls on.
    const ExerciseState sixtieths = Simplifying(Exercise(7, 60, '+', 1, 60)); // 8/60 = 2/15
    // 3/15 against 8/60: 3 × 60 = 180 exceeds 15 × 8 = 120.
    QTest::newRow("a value above the result")
        << sixtieths << false << QStringList{"8", "60", "3", "15"}
        << CheckOutcome::SimplificationWrong;
    // 1 × 60 = 60 falls short of 120, the opposite side of the comparison.
    QTest::newRow("a value below the result")
        << sixtieths << false << QStringList{"8", "60", "1", "15"}
        << CheckOutcome::SimplificationWrong;
    QTest::newRow("after a step, a value above the result")
        << sixtieths << true << QStringList{"", "", "", "", "8", "60", "3", "15"}
        << CheckOutcome::SimplificationWrong;
    QTest::newRow("after a step, a value below the result")
        << sixtieths << true << QStringList{"", "", "", "", "8", "60", "1", "15"}
        << CheckOutcome::SimplificationWrong;
    QTest::newRow("a decimal above the result")
        << quarters << false << QStringList{"", "", "0,7", "1"}
        << CheckOutcome::SimplificationWrong;
    QTest::newRow("a decimal below the result")
        << quarters << false << QStringList{"", "", "0,3", "1"}
        << CheckOutcome::SimplificationWrong;

    // For a whole result only the numerator box counts, and it is matched as text against the
    // quotient, here 4 / 2 = 2.
    const ExerciseState whole = Simplifying(Exercise(1, 2, '+', 3, 2)); // 4/2
    QTest::newRow("whole: the denominator box is not read")
        << whole << false << QStringList{"", "", "2", "junk"} << CheckOutcome::Correct;
    // 4/2 has the right value, but a whole result knows no CanSimplifyMore: anything except "2" is
    // wrong.
    QTest::newRow("whole: never equivalent")
        << whole << false << QStringList{"", "", "4", "2"} << CheckOutcome::SimplificationWrong;
    // The same text would raise a conversion error for a fraction; here it gives an ordinary
    // outcome, and the empty denominator is not complained about.
    QTest::newRow("whole: nothing converted")
        << whole << false << QStringList{"", "", "junk", ""} << CheckOutcome::SimplificationWrong;
    QTest::newRow("whole one") << Simplifying(Exercise(5, 4, '-', 1, 4)) << true
                               << QStringList{"", "", "", "", "", "", "1", ""}
                               << CheckOutcome::Correct;
}

void TestChecking::secondStage() {
    QFETCH(ExerciseState, exercise);
    QFETCH(bool, withStep);
    QFETCH(QStringList, boxes);
    QFETCH(CheckOutcome, outcome);
    // Kept to show that the second stage leaves the unreduced result alone.
    const ExerciseState before = exercise;
    QCOMPARE(engine::ValidateAnswer(exercise, Boxes(boxes), withStep, french), outcome);
    // The flag stays set whatever the outcome, Correct included.
    QVERIFY(exercise.simplifying);
    QCOMPARE(exercise.resultNumer, before.resultNumer);
    QCOMPARE(exercise.resultDenom, before.resultDenom);
}

// Text that cannot be converted, or whose products overflow, is reported by an exception carrying
// the message and not by a CheckOutcome.
void TestChecking::secondStageErrors_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("message");
    // A right numerator does not end the check early, and an empty denominator is a conversion
    // error here, not FillAllBoxes.
    QTest::newRow("right numerator, empty denominator") << "1"
                                                        << ""
                                                        << "'' is not a valid floating point value";
    // Both texts are bad, and the message names the numerator, which fixes the order of
    // conversion.
    QTest::newRow("the numerator is converted first") << "x"
                                                      << "y"
                                                      << "'x' is not a valid floating point value";
    QTest::newRow("point where the locale has a comma")
        << "2"
        << "0.5"
        << "'0.5' is not a valid floating point value";
    QTest::newRow("beyond extended range") << "1e5000"
                                           << "2"
                                           << "'1e5000' is not a valid floating point value";
    // 1e4932 itself fits, the largest extended value being about 1,19e4932, but even doubling it
    // does not. The failure therefore comes from the multiplication and not from the reading.
    QTest::newRow("product beyond extended range") << "1e4932"
                                                   << "2"
                                                   << "Floating point overflow";
    QTest::newRow("both products beyond extended range") << "1e4932"
                                                         << "1e4932"
                                                         << "Floating point overflow";
}

void TestChecking::secondStageErrors() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, message);
    // Valgrind computes extended values with double precision and range, so these overflows would
    // not arise as they do on the real unit.
    SKIP_UNDER_VALGRIND_IF(message == "Floating point overflow");
    SKIP_BEYOND_EXTENDED_RANGE_UNDER_VALGRIND_IF(numerator == QLatin1String("1e5000"));
    ExerciseState state = Simplifying(Exercise(1, 4, '+', 1, 4));
    const ExerciseState before = state;
    const AnswerBoxes boxes = Boxes({"2", "4", numerator, denominator});
    // The lambda captures the state by reference, so the checks below see whatever the failed
    // validation left behind.
    QCOMPARE(QString::fromStdString(
                 PlatformErrorOf([&] { engine::ValidateAnswer(state, boxes, false, french); })),
             message);
    // An exception must leave the exercise in the second stage with its result intact, so that
    // another answer can be validated.
    QVERIFY(state.simplifying);
    QCOMPARE(state.resultNumer, before.resultNumer);
}

// No application object is created, as the tests need no event loop. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestChecking)
#include "tst_checking.moc"
