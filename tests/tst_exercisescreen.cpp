// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fractions.h"
#include "support/testmain.h"
#include "support/window.h"

#include <QApplication>

namespace {

// Plays the exercise as a learner would: shows two fractions to add or subtract, fills in the
// answer, clicks the validation button and compares messages, visible controls and state.
// Validation has two stages. The first judges the result, and a right one that is not in lowest
// terms sets State().simplifying; later clicks then judge the simplified fraction. That fraction
// is read from Edit3 and Edit4 while the step's check box is off, and from Edit7 and Edit8 while
// it is on. Shown() lists the visible answer controls, which the tests compare with the fixed
// lists below.
const QString bravo = QStringLiteral("Bravo !");
const QString mustSimplify = QStringLiteral("Simplifiez cette fraction au maximum");

// The names of the answer-row controls that are visible, left to right as the design has them.
QStringList Shown(const ui::TFm& fm) {
    QStringList shown;
    // The comparisons depend on order, so the expected lists have to name the controls in the
    // order of this array.
    const QWidget* const answerRow[] = {fm.Edit1,  fm.Edit2,  fm.Label1, fm.sign2, fm.Edit3,
                                        fm.Edit4,  fm.Label3, fm.Label7, fm.Edit5, fm.Edit6,
                                        fm.Label4, fm.Label8, fm.Edit7,  fm.Edit8, fm.Label9,
                                        fm.valid,  fm.more};
    for (const QWidget* control : answerRow) {
        // isVisible() is also false for a child of a hidden window, so the window must be on the
        // screen before Shown() tells anything.
        if (control->isVisible()) {
            shown << control->objectName();
        }
    }
    return shown;
}

const QStringList firstAnswer{"Edit1", "Edit2", "Label1", "valid", "more"};
// Fractions with the same denominator need no common one, so the check box for the step is not
// offered.
const QStringList firstAnswerSameDenominator{"Edit1", "Edit2", "Label1", "valid"};
// The step fills Edit1 to Edit4 with both fractions on a common denominator, and Edit5 and Edit6
// with the result. For 5/4 + 1/2 that is 5/4, 2/4 and 7/4.
const QStringList withStep{"Edit1",  "Edit2", "Label1", "sign2",  "Edit3", "Edit4", "Label3",
                           "Label7", "Edit5", "Edit6",  "Label4", "valid", "more"};

} // namespace

class TestExerciseScreen : public QObject {
    Q_OBJECT

private slots:
    void startShowsOnlyTheTexts();
    void newExerciseShowsIt();
    void stepBoxesFollowTheCheckBox();
    void verdicts_data();
    void verdicts();
    void correctTwiceShowsBravoTwice();
    void simplification_data();
    void simplification();
    void wholeResultKeepsItsPlaceUntilHidden();
    void wholeResultAfterTheStepLeavesNoPlaceBehind();
    void checkingTheBoxWhileSimplifyingEmptiesTheStep();
    void newExerciseAbandonsTheSimplification();
    void conversionErrorLeavesTheExercise();
    void cleanup();
};

void TestExerciseScreen::startShowsOnlyTheTexts() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    QVERIFY(Shown(fm).isEmpty());
    // The number labels are visible but blank at the start, unlike the signs and bars below, which
    // are hidden until an exercise exists.
    for (QLabel* label : {fm.Numer1, fm.Numer2, fm.Denom1, fm.Denom2}) {
        QVERIFY(label->isVisible());
        QVERIFY(label->text().isEmpty());
    }
    for (QWidget* hidden : {fm.Label2, fm.Label5, fm.Label6, fm.sign1}) {
        QVERIFY(!hidden->isVisible());
    }
    QVERIFY(fm.Label11->isVisible() && fm.Label13->isVisible() && fm.Button1->isVisible());
    QVERIFY(!fm.State().simplifying && fm.State().numer1 == 0 && fm.State().denom1 == 0);
}

void TestExerciseScreen::newExerciseShowsIt() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    // A fixed seed repeats the same draws on every run, so the check after the loop that both
    // kinds of exercise came up cannot fail by chance.
    fm.Random().Seed(42);
    bool sawSame = false, sawDifferent = false;
    for (int i = 0; i < 30; ++i) {
        // Text typed before the click shows that a new exercise empties the answer boxes each
        // time, not just the first.
        window.Type(fm.Edit1, "9");
        window.Click(fm.Button1);
        const engine::ExerciseState& s = fm.State();
        QCOMPARE(fm.Numer1->text(), QString::number(s.numer1));
        QCOMPARE(fm.Denom1->text(), QString::number(s.denom1));
        QCOMPARE(fm.Numer2->text(), QString::number(s.numer2));
        QCOMPARE(fm.Denom2->text(), QString::number(s.denom2));
        QCOMPARE(fm.sign1->text(), s.addition ? "+" : "-");
        QVERIFY(fm.sign1->isVisible() && fm.Label2->isVisible() && fm.Label6->isVisible());
        QCOMPARE(Shown(fm), s.sameDenom ? firstAnswerSameDenominator : firstAnswer);
        QVERIFY(fm.Edit1->text().isEmpty() && fm.Edit2->text().isEmpty());
        (s.sameDenom ? sawSame : sawDifferent) = true;
    }
    QVERIFY(sawSame && sawDifferent);
}

void TestExerciseScreen::stepBoxesFollowTheCheckBox() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Show(Exercise(3, 4, '-', 1, 8));
    fm.Edit7->setText("7");
    // Set directly because the box is still hidden. Ticking the check box must empty it, since it
    // becomes part of the step.
    fm.Edit3->setText("old");
    window.Click(fm.more);
    QCOMPARE(Shown(fm), withStep);
    QCOMPARE(fm.sign2->text(), "-");
    QVERIFY(fm.Edit3->text().isEmpty());
    QCOMPARE(fm.Edit7->text(), "7"); // the simplification boxes are not touched
    window.Type(fm.Edit4, "8");
    window.Click(fm.more);
    QCOMPARE(Shown(fm), firstAnswer);
    QCOMPARE(fm.Edit4->text(), "8"); // hidden boxes keep their texts
}

void TestExerciseScreen::verdicts_data() {
    QTest::addColumn<engine::ExerciseState>("exercise");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QStringList>("typed"); // Edit1 to Edit6
    QTest::addColumn<QString>("message");

    // 5/4 + 1/2 is 7/4, already in lowest terms, so a right answer ends with the verdict and never
    // leads to simplification.
    const engine::ExerciseState sevenQuarters = Exercise(5, 4, '+', 1, 2);
    QTest::newRow("right") << sevenQuarters << false << QStringList{"7", "4"} << bravo;
    QTest::newRow("wrong") << sevenQuarters << false << QStringList{"6", "4"}
                           << QStringLiteral("Calcul à revoir");
    QTest::newRow("wrong denominator")
        << sevenQuarters << false << QStringList{"7", "2"} << QStringLiteral("Dénominateur erroné");
    QTest::newRow("empty") << sevenQuarters << false << QStringList{"7", ""}
                           << QStringLiteral("Complétez toutes les fenêtres");
    QTest::newRow("right with the step")
        << sevenQuarters << true << QStringList{"5", "4", "2", "4", "7", "4"} << bravo;
    // 5/4 and 1/2 are the exercise's own fractions and equal in value, but the step is refused
    // because they do not share a denominator.
    QTest::newRow("wrong step") << sevenQuarters << true
                                << QStringList{"5", "4", "1", "2", "7", "4"}
                                << QStringLiteral("Etape intermédiaire à revoir");
    QTest::newRow("wrong final numerator")
        << sevenQuarters << true << QStringList{"5", "4", "2", "4", "6", "4"}
        << QStringLiteral("Numérateur final à revoir");
    QTest::newRow("wrong final denominator")
        << sevenQuarters << true << QStringList{"5", "4", "2", "4", "7", "8"}
        << QStringLiteral("Dénominateur final à revoir");
    // The final fraction is right here, yet one empty step box is enough to withhold a verdict on
    // the rest.
    QTest::newRow("step box left empty")
        << sevenQuarters << true << QStringList{"5", "4", "2", "", "7", "4"}
        << QStringLiteral("Complétez toutes les fenêtres");
}

void TestExerciseScreen::verdicts() {
    QFETCH(engine::ExerciseState, exercise);
    QFETCH(bool, step);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(exercise, step, typed);
    // Taken after the answer is in place, so the later comparison shows that a verdict neither
    // reveals nor hides a control.
    const QStringList before = Shown(fm);
    window.Click(fm.valid);
    QCOMPARE(window.boxes.messages, QStringList{message});
    QVERIFY(window.boxes.errors.isEmpty());
    QCOMPARE(Shown(fm), before);
    QVERIFY(!fm.State().simplifying);
}

// A right answer in lowest terms leaves the exercise in its first stage, so a second click judges
// the same boxes again and gives the same message.
void TestExerciseScreen::correctTwiceShowsBravoTwice() {
    ShownWindow window;
    window.Answer(Exercise(5, 4, '+', 1, 2), false, {"7", "4"});
    window.Click(window.fm->valid);
    window.Click(window.fm->valid);
    QCOMPARE(window.boxes.messages, (QStringList{bravo, bravo}));
}

// Each row passes through both stages: "typed" must be a right but reducible answer, and
// "simplified" is what the learner enters once the new boxes appear.
void TestExerciseScreen::simplification_data() {
    QTest::addColumn<engine::ExerciseState>("exercise");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QStringList>("typed"); // Edit1 to Edit6
    QTest::addColumn<QStringList>("revealed");
    QTest::addColumn<QString>("wholeBox"); // the box moved to the whole-number row, if any
    QTest::addColumn<QStringList>("simplified");
    QTest::addColumn<QString>("verdict");

    const engine::ExerciseState quarters = Exercise(1, 4, '+', 1, 4); // 2/4
    const QStringList simplifying{"Edit1", "Edit2", "Label1", "sign2",
                                  "Edit3", "Edit4", "Label3", "valid"};
    QTest::newRow("lowest terms") << quarters << false << QStringList{"2", "4"} << simplifying << ""
                                  << QStringList{"1", "2"} << bravo;
    // 3/6 equals 2/4 but still has the common factor 3, so it gets a milder verdict than 1/3,
    // which has another value.
    QTest::newRow("can simplify more")
        << quarters << false << QStringList{"2", "4"} << simplifying << "" << QStringList{"3", "6"}
        << QStringLiteral("On peut simplifier davantage");
    QTest::newRow("wrong simplification")
        << quarters << false << QStringList{"2", "4"} << simplifying << "" << QStringList{"1", "3"}
        << QStringLiteral("Simplification à revoir");
    // 1/2 + 3/2 is 4/2, or 2. A whole number needs no denominator, so Edit4 and Label3 stay hidden
    // and the list of simplified texts has a single entry.
    QTest::newRow("whole result alone at the middle")
        << Exercise(1, 2, '+', 3, 2) << false << QStringList{"4", "2"}
        << QStringList{"Edit1", "Edit2", "Label1", "sign2", "Edit3", "valid"} << "Edit3"
        << QStringList{"2"} << bravo;
    // 1/3 + 1/6 becomes 2/6 + 1/6 = 3/6, then 1/2. Edit3 and Edit4 are taken by the step, so the
    // simplified fraction goes into Edit7 and Edit8.
    QTest::newRow("after a step") << Exercise(1, 3, '+', 1, 6) << true
                                  << QStringList{"2", "6", "1", "6", "3", "6"}
                                  << QStringList{"Edit1",  "Edit2",  "Label1", "sign2", "Edit3",
                                                 "Edit4",  "Label3", "Label7", "Edit5", "Edit6",
                                                 "Label4", "Label8", "Edit7",  "Edit8", "Label9",
                                                 "valid",  "more"}
                                  << "" << QStringList{"1", "2"} << bravo;
}

void TestExerciseScreen::simplification() {
    QFETCH(engine::ExerciseState, exercise);
    QFETCH(bool, step);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, revealed);
    QFETCH(QString, wholeBox);
    QFETCH(QStringList, simplified);
    QFETCH(QString, verdict);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(exercise, step, typed);
    // Old text in boxes about to be revealed shows that entering the second stage empties them.
    fm.Edit7->setText("stale");
    fm.Edit8->setText("stale");
    // With the step, Edit4 belongs to the typed answer, and overwriting it would spoil the first
    // validation.
    if (!step) {
        fm.Edit4->setText("stale");
    }
    QStringList shownWithMessage;
    // Runs while the message is open and records what is visible at that moment, which could not
    // be seen after the click returns.
    window.boxes.whileOpen = [&] { shownWithMessage = Shown(fm); };
    window.Click(fm.valid);
    QCOMPARE(window.boxes.messages, QStringList{mustSimplify});
    // The message comes before the boxes.
    QCOMPARE(shownWithMessage, step ? withStep : firstAnswer.mid(0, 3) + QStringList{"valid"});
    QCOMPARE(Shown(fm), revealed);
    QVERIFY(fm.State().simplifying);

    QLineEdit* const numerator = step ? fm.Edit7 : fm.Edit3;
    QLineEdit* const denominator = step ? fm.Edit8 : fm.Edit4;
    QVERIFY(numerator->text().isEmpty());
    QCOMPARE(numerator->y(), wholeBox.isEmpty() ? ui::numeratorTop : ui::wholeNumberTop);
    // For a whole result the denominator box is not revealed, so nothing is required of its text.
    if (wholeBox.isEmpty()) {
        QVERIFY(denominator->text().isEmpty());
    }
    if (!step) {
        // Without the step, sign2 stands between the answer and its simplified form, as in 2/4 =
        // 1/2.
        QCOMPARE(fm.sign2->text(), "=");
    } else {
        QCOMPARE(fm.sign2->text(), "+"); // the step's sign stays
    }

    window.boxes.whileOpen = nullptr;
    // Drops the request to simplify, so that the list compared below holds the second verdict
    // alone.
    window.boxes.Clear();
    window.Type(numerator, simplified[0]);
    if (simplified.size() > 1) {
        window.Type(denominator, simplified[1]);
    }
    window.Click(fm.valid);
    QCOMPARE(window.boxes.messages, QStringList{verdict});
    QVERIFY(fm.State().simplifying); // whatever the verdict, until "Nouveau calcul"
}

// The raised position belongs to the box for as long as it is visible: ticking the check box keeps
// it, and only hiding the box brings it back to the numerators' row.
void TestExerciseScreen::wholeResultKeepsItsPlaceUntilHidden() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(Exercise(3, 4, '+', 5, 4), false, {"8", "4"}); // 2, a whole number
    window.Click(fm.valid);
    QCOMPARE(fm.Edit3->y(), ui::wholeNumberTop);
    fm.more->setChecked(true); // the step boxes appear around it
    QVERIFY(fm.Edit3->isVisible());
    QCOMPARE(fm.Edit3->y(), ui::wholeNumberTop);
    fm.more->setChecked(false);
    QCOMPARE(fm.Edit3->y(), ui::numeratorTop);
}

void TestExerciseScreen::wholeResultAfterTheStepLeavesNoPlaceBehind() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    // A whole result after the step, which the window places alone between the rows: 1/2 +
    // 3/2 taken through the step (a factor of 1), 4/2 after it, simplified to 2.
    engine::ExerciseState whole = Exercise(1, 2, '+', 3, 2);
    // Equal denominators would rule out the step, so the flag is cleared by hand. The factor has
    // to agree with it: 1 leaves both fractions on the denominator 2.
    whole.sameDenom = false;
    whole.factor = 1;
    window.Answer(whole, true, {"1", "2", "3", "2", "4", "2"});
    window.Click(fm.valid);
    // On failure this prints the messages received, which tell which part of the typed answer was
    // refused.
    QVERIFY2(fm.State().simplifying, qPrintable(window.boxes.messages.join('|')));
    QCOMPARE(fm.Edit7->y(), ui::wholeNumberTop);
    window.Type(fm.Edit7, "2");
    window.boxes.Clear();
    window.Click(fm.valid);
    QCOMPARE(window.boxes.messages, QStringList{bravo});

    // The next fraction simplified after the step stands at the numerators' row again.
    window.Answer(Exercise(1, 3, '+', 1, 6), true, {"2", "6", "1", "6", "3", "6"});
    window.Click(fm.valid);
    QVERIFY(fm.State().simplifying);
    QVERIFY(fm.Edit7->isVisible() && fm.Edit8->isVisible());
    // Edit7 stood at the whole-number row in the previous exercise, so this height proves that it
    // was moved back, not that it never moved.
    QCOMPARE(fm.Edit7->y(), ui::numeratorTop);
}

// The check box can change in the middle of a simplification. The stage stays the same, but the
// boxes that validation reads change with it.
void TestExerciseScreen::checkingTheBoxWhileSimplifyingEmptiesTheStep() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    // The denominators must differ here, as the check box is not offered otherwise. The answer 3/6
    // is right and reducible.
    window.Answer(Exercise(1, 3, '+', 1, 6), false, {"3", "6"});
    window.Click(fm.valid);
    QVERIFY(fm.State().simplifying);
    window.Type(fm.Edit3, "1");
    window.Type(fm.Edit4, "2");
    // Edit7 and Edit8 are hidden at this point, so their texts are set directly.
    fm.Edit7->setText("1");
    fm.Edit8->setText("2");
    window.Click(fm.more);
    QVERIFY(fm.Edit3->text().isEmpty() && fm.Edit4->text().isEmpty());
    QVERIFY(!fm.Edit7->isVisible()); // still read by the next validation
    window.boxes.Clear();
    window.Click(fm.valid);
    // Edit3 and Edit4 are empty by now, so this verdict can only come from the 1/2 in Edit7 and
    // Edit8.
    QCOMPARE(window.boxes.messages, QStringList{bravo});
    // Unticking hides Edit3 and Edit4 as well, although the simplification that revealed them is
    // still going on.
    window.Click(fm.more);
    QCOMPARE(Shown(fm), firstAnswer);
    QVERIFY(fm.State().simplifying);
}

void TestExerciseScreen::newExerciseAbandonsTheSimplification() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(Exercise(1, 3, '+', 1, 6), true, {"2", "6", "1", "6", "3", "6"});
    window.Click(fm.valid);
    window.Type(fm.Edit7, "1");
    fm.Random().Seed(3);
    window.Click(fm.Button1);
    QVERIFY(!fm.State().simplifying);
    QVERIFY(!fm.more->isChecked());
    // The seed fixes the draw but the test does not assume its kind, so the expected list is
    // chosen from the new state.
    QCOMPARE(Shown(fm), fm.State().sameDenom ? firstAnswerSameDenominator : firstAnswer);
    QVERIFY(fm.Edit1->text().isEmpty() && fm.Edit2->text().isEmpty());
    QCOMPARE(fm.Edit3->y(), ui::numeratorTop);
    QCOMPARE(fm.Edit7->y(), ui::numeratorTop);
    QCOMPARE(fm.Edit5->text(), "3"); // hidden boxes keep their texts until shown again
    QCOMPARE(fm.Edit7->text(), "1");
}

// An error raised during the second stage must leave texts, visible controls and state as they
// were, so that the learner can complete the fraction and validate again.
void TestExerciseScreen::conversionErrorLeavesTheExercise() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(Exercise(1, 4, '+', 1, 4), false, {"2", "4"});
    window.Click(fm.valid);
    window.boxes.Clear();
    window.Type(fm.Edit3, "1"); // right numerator, empty denominator
    const QStringList before = Shown(fm);
    // A copy, so that the comparison after the failed validation is with the old values and not
    // with the live state.
    const engine::ExerciseState exercise = fm.State();
    window.Click(fm.valid);
    QVERIFY(window.boxes.messages.isEmpty());
    // The second stage converts texts to numbers, so an empty box raises a conversion error where
    // the first stage would ask to fill in all the boxes.
    QCOMPARE(window.boxes.errors, QStringList{"'' is not a valid floating point value."});
    QCOMPARE(Shown(fm), before);
    QCOMPARE(fm.Edit3->text(), "1");
    QVERIFY(fm.State().simplifying);
    QCOMPARE(fm.State().numer1, exercise.numer1);
    // The window carries on.
    window.Type(fm.Edit4, "2");
    window.Click(fm.valid);
    // Only the denominator was added since the error. The numerator kept its "1", so the fraction
    // read is 1/2.
    QCOMPARE(window.boxes.messages, QStringList{bravo});
}

// Runs after each test and row, even a failed one, and waits with events processed until the
// window is gone, so that the next test starts without it.
void TestExerciseScreen::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

TIBRANOK_TEST_MAIN(TestExerciseScreen)
#include "tst_exercisescreen.moc"
