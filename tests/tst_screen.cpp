// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise screen without a window: what it says the window shows after each event and each
// verdict, in which order, which box it opens and what follows once the box is closed.
#include "support/fractions.h"
#include "support/scriptedrandom.h"

#include "screen/design.h"
#include "screen/exercisescreen.h"

#include <QTest>

#include <string>
#include <vector>

using screen::Change;

// Lets the data tables carry an exercise in a QVariant. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(engine::ExerciseState)

namespace {

// The order matters: Shown returns names in this order, and the expected lists in the tests are
// compared element by element.
const QStringList answerRow{"Edit1",  "Edit2",  "Label1", "sign2", "Edit3",  "Edit4",
                            "Label3", "Label7", "Edit5",  "Edit6", "Label4", "Label8",
                            "Edit7",  "Edit8",  "Label9", "valid", "more"};

// The answer row's controls the screen shows, left to right.
QStringList Shown(const screen::ExerciseScreen& screen) {
    QStringList shown;
    for (const QString& name : answerRow) {
        if (screen.ShownOf(name.toStdString()).visible) {
            shown << name;
        }
    }
    return shown;
}

// A screen that has shown an exercise as "Nouveau calcul" shows it, the step ticked or not, and
// texts typed into Edit1, Edit2, and so on.
struct Played {
    // The exercise is put straight into the state, so nothing is drawn. The texts come last
    // because showing an exercise empties Edit1 and Edit2, and ticking the step empties its boxes;
    // typed earlier, they would be lost.
    explicit Played(const engine::ExerciseState& exercise, bool step = false,
                    const QStringList& texts = {}) {
        screen.Created();
        screen.State() = exercise;
        screen.ShowExercise();
        if (step) {
            screen.StepToggled(true);
        }
        Type(texts);
    }

    // first is the number of the box that gets the first text: Type({"9", "9"}, 3) fills Edit3 and
    // Edit4. An empty list types nothing.
    void Type(const QStringList& texts, int first = 1) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            screen.Typed("Edit" + std::to_string(first + i), texts[i].toStdString());
        }
    }

    // Must stay declared before screen, which is given it on construction: members are built in
    // the order of their declaration. The script is empty because the exercises are set by hand.
    ScriptedRandom random{{}};
    screen::ExerciseScreen screen{random, platform::NumberFormat{','}};
};

QString BoxOf(const screen::Reaction& reaction) {
    // Without a box the result is an empty text, so a comparison with an expected verdict fails
    // cleanly instead of reading a missing value.
    return reaction.box ? QString::fromStdString(reaction.box->text) : QString();
}

// Where in the changes the first of that type for that control stands, or -1.
qsizetype IndexOf(const std::vector<Change>& changes, Change::Type type, std::string_view control) {
    // The result is signed so that -1 can mean "not there". A test comparing two positions must
    // first check that the earlier one is not -1, since -1 is less than any real position.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].type == type && changes[i].control == control) {
            return static_cast<qsizetype>(i);
        }
    }
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test; one whose name ends in _data fills the table for the
// slot it is named after, which then runs once per row. Tests that need a screen build their own,
// so none depends on what another left behind.
class TestScreen : public QObject {
    Q_OBJECT

private slots:
    void designHasEachControlOnce();
    void tabGoesThroughTheDesignedOrder();
    void startShowsOnlyTheTexts();
    void afterEachVerdict_data();
    void afterEachVerdict();
    void simplificationBoxesComeAfterTheirBox();
    void untickingHidesTheStepAndTheSimplification();
    void newExerciseUnticksTheStep();
    void newExerciseFromTheFirstBoxIsAnnounced();
    void descriptionsWaitForTheFocusToLeave();
    void calculators_data();
    void calculators();
    void errorEndsTheHandlerAndKeepsWhatItDid();
};

void TestScreen::designHasEachControlOnce() {
    QStringList names;
    for (const screen::Control& control : screen::design) {
        // The name is passed with its length, as a view need not end in a null character.
        const QString name = QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
        // Controls are looked up by name, so a second one of the same name could not be told from
        // the first.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        if (!control.parent.empty()) {
            // A parent that is missing from the design fails here too, because ControlNamed throws
            // for an unknown name, as the last check of this test confirms. The kinds are compared
            // as int so that a failure can print them.
            QCOMPARE(int(screen::ControlNamed(control.parent).kind), int(screen::Kind::GroupBox));
        }
    }
    QVERIFY_THROWS_EXCEPTION(std::logic_error, screen::ControlNamed("Edit15"));
}

void TestScreen::tabGoesThroughTheDesignedOrder() {
    QStringList chain;
    for (const screen::Control* control : screen::TabChain()) {
        chain << QString::fromUtf8(control->name.data(), qsizetype(control->name.size()));
    }
    // A group box's place in the window's order stands for its controls in theirs.
    const QStringList designed{"Edit1",  "Edit2",   "Edit3",   "Edit4",  "Edit5",
                               "Edit6",  "Edit7",   "Edit8",   "valid",  "Button1",
                               "more",   "Button2", "Button3", "Edit9",  "Edit10",
                               "Edit11", "Button4", "Edit12",  "Edit13", "Edit14"};
    // The whole lists are compared, so a control added to the chain, dropped from it or moved
    // within it fails the test.
    QCOMPARE(chain, designed);
}

void TestScreen::startShowsOnlyTheTexts() {
    ScriptedRandom random({});
    screen::ExerciseScreen screen(random, {','});
    const screen::Reaction created = screen.Created();
    QVERIFY(!created.box);
    // Created alone shows nothing of the answer row; that takes ShowExercise.
    QCOMPARE(Shown(screen), QStringList());
    QCOMPARE(screen.ShownOf("Numer1").caption, "");
    // Before an exercise, "Nouveau calcul" tells the two sentences at the window's top.
    QCOMPARE(screen.ShownOf("Button1").description,
             "Entraînez-vous à calculer des sommes de fractions. Cliquez sur Nouveau Calcul pour "
             "commencer.");
    // Nothing already as designed is set again.
    QCOMPARE(IndexOf(created.changes, Change::Type::Hide, "Edit1"), -1);
}

void TestScreen::afterEachVerdict_data() {
    // The column names and types must match the QFETCH lines of afterEachVerdict exactly, since Qt
    // Test finds the values by name at run time.
    QTest::addColumn<engine::ExerciseState>("exercise");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("sign2");
    // The tops are 104 for a numerator above its bar and 120 for a whole number, which sits 16
    // lower, between the two rows.
    QTest::addColumn<int>("edit3Top");
    QTest::addColumn<int>("edit7Top");

    const auto twoDenominators = Exercise(1, 4, '+', 1, 8);   // 3/8
    // Equal denominators are kept and the numerators added, so 1/4 + 1/4 gives 2/4 and not 1/2.
    // That unreduced result is what leads to the second stage.
    const auto reducible = Exercise(1, 4, '+', 1, 4);         // 2/4
    const auto whole = Exercise(1, 2, '+', 1, 2);             // 2/2
    const auto reducibleWithStep = Exercise(1, 3, '+', 1, 6); // 3/6
    const QStringList first{"Edit1", "Edit2", "Label1", "valid", "more"};
    const QStringList step{"Edit1",  "Edit2", "Label1", "sign2",  "Edit3", "Edit4", "Label3",
                           "Label7", "Edit5", "Edit6",  "Label4", "valid", "more"};
    QTest::newRow("the first stage")
        << twoDenominators << false << QStringList{} << QString() << first << "" << 104 << 104;
    QTest::newRow("one denominator: no step asked for")
        << Exercise(1, 5, '+', 2, 5) << false << QStringList{} << QString()
        << QStringList{"Edit1", "Edit2", "Label1", "valid"} << "" << 104 << 104;
    // A subtraction is used so that a sign2 fixed at "+" would be noticed.
    QTest::newRow("the step shown, its sign the operation's")
        << Exercise(1, 4, '-', 1, 8) << true << QStringList{} << QString() << step << "-" << 104
        << 104;
    // 1/4 + 1/8 is 3/8, so 4/8 is wrong; the answer boxes stay as they were for another try.
    QTest::newRow("a wrong answer changes nothing shown")
        << twoDenominators << false << QStringList{"4", "8"} << "Calcul à revoir" << first << ""
        << 104 << 104;
    QTest::newRow("right in lowest terms") << twoDenominators << false << QStringList{"3", "8"}
                                           << "Bravo !" << first << "" << 104 << 104;
    // Only Edit1 is typed and Edit2 stays empty, which gives the request to fill in the boxes
    // rather than a judgement of the answer.
    QTest::newRow("empty boxes") << twoDenominators << false << QStringList{"3"}
                                 << "Complétez toutes les fenêtres" << first << "" << 104 << 104;
    // Without the step, Edit3 and Edit4 serve for the simplified fraction, and sign2 becomes "="
    // because 2/4 = 1/2 is now what the row says. "more" is absent since both denominators are 4.
    QTest::newRow("to simplify: beside the answer, after \"=\"")
        << reducible << false << QStringList{"2", "4"} << "Simplifiez cette fraction au maximum"
        << QStringList{"Edit1", "Edit2", "Label1", "sign2", "Edit3", "Edit4", "Label3", "valid"}
        << "=" << 104 << 104;
    // The texts read 2/6 + 1/6 = 3/6. Edit3 to Edit6 are taken by the step here, so the simplified
    // fraction goes to Edit7 and Edit8 and sign2 keeps the operation's sign.
    QTest::newRow("to simplify after the step")
        << reducibleWithStep << true << QStringList{"2", "6", "1", "6", "3", "6"}
        << "Simplifiez cette fraction au maximum"
        << QStringList{"Edit1",  "Edit2",  "Label1", "sign2", "Edit3",  "Edit4",
                       "Label3", "Label7", "Edit5",  "Edit6", "Label4", "Label8",
                       "Edit7",  "Edit8",  "Label9", "valid", "more"}
        << "+" << 104 << 104;
    // 2/2 simplifies to 1, which has no denominator: Edit4 and Label3 stay hidden and Edit3 moves
    // from 104 to 120. Edit7 keeps its 104, as it is used only after the step.
    QTest::newRow("a whole result alone between the rows")
        << whole << false << QStringList{"2", "2"} << "Simplifiez cette fraction au maximum"
        << QStringList{"Edit1", "Edit2", "Label1", "sign2", "Edit3", "valid"} << "=" << 120 << 104;
}

// The screen after an exercise, the step ticked or not, texts typed and "Valider" (where a
// verdict is expected), its box closed.
void TestScreen::afterEachVerdict() {
    QFETCH(engine::ExerciseState, exercise);
    QFETCH(bool, step);
    QFETCH(QStringList, texts);
    QFETCH(QString, verdict);
    QFETCH(QStringList, shown);
    QFETCH(QString, sign2);
    QFETCH(int, edit3Top);
    QFETCH(int, edit7Top);
    Played played(exercise, step, texts);
    screen::ExerciseScreen& screen = played.screen;
    // A row without a verdict skips the validation and checks the screen as Played left it.
    if (!verdict.isEmpty()) {
        const screen::Reaction valid = screen.ValidClicked();
        QCOMPARE(BoxOf(valid), verdict);
        // then holds what happens once the box is closed. It may be empty, and the simplification
        // boxes appear only when it is called, so the checks below have to come after it.
        if (valid.then) {
            valid.then();
        }
    }
    QCOMPARE(Shown(screen), shown);
    // The caption is compared even while sign2 is hidden; in the first stage without the step it
    // has to be empty.
    QCOMPARE(QString::fromStdString(screen.ShownOf("sign2").caption), sign2);
    QCOMPARE(screen.ShownOf("Edit3").top, edit3Top);
    QCOMPARE(screen.ShownOf("Edit7").top, edit7Top);
}

// The simplified fraction's boxes appear, emptied, only once the learner has closed
// "Simplifiez cette fraction au maximum", and the first of them takes the focus.
void TestScreen::simplificationBoxesComeAfterTheirBox() {
    Played played(Exercise(1, 4, '+', 1, 4), false, {"2", "4"});
    played.Type({"9", "9"}, 3); // left from an earlier step, hidden
    screen::ExerciseScreen& screen = played.screen;
    const screen::Reaction valid = screen.ValidClicked();
    // The stage changes during the validation itself, while the boxes for it wait for the
    // continuation: at this point the state is ahead of the screen.
    QVERIFY(screen.State().simplifying);
    QCOMPARE(IndexOf(valid.changes, Change::Type::Show, "Edit3"), -1);
    QVERIFY(valid.then);
    const screen::Reaction closed = valid.then();
    const std::vector<Change>& changes = closed.changes;
    QVERIFY(IndexOf(changes, Change::Type::Empty, "Edit3") >= 0);
    // The order matters to the learner: shown first and emptied after, Edit3 would briefly display
    // the old 9.
    QVERIFY(IndexOf(changes, Change::Type::Empty, "Edit3") <
            IndexOf(changes, Change::Type::Show, "Edit3"));
    // The focus comes last, after Edit3 has been shown, so it goes to a box that is already on
    // screen.
    QCOMPARE(changes.back(), (Change{Change::Type::Focus, "Edit3"}));
    QCOMPARE(screen.TextOf("Edit3"), "");
    QCOMPARE(screen.ShownOf("Edit3").description, "2 sur 4 à simplifier");
    QCOMPARE(screen.ShownOf("Edit3").name, "numérateur de la fraction simplifiée");
    // The second stage judges the simplified fraction.
    screen.Typed("Edit3", "1");
    screen.Typed("Edit4", "2");
    QCOMPARE(BoxOf(screen.ValidClicked()), "Bravo !");
}

// In the second stage after a step, unticking the box hides every step and simplification
// control; ticking it again shows and empties the step's boxes alone, and the next validation
// still reads the simplified fraction, shown or not.
void TestScreen::untickingHidesTheStepAndTheSimplification() {
    Played played(Exercise(1, 3, '+', 1, 6), true, {"2", "6", "1", "6", "3", "6"});
    screen::ExerciseScreen& screen = played.screen;
    // 2/6 + 1/6 = 3/6 is right but reducible, so there is a continuation to call; calling it at
    // once stands for closing the box.
    screen.ValidClicked().then();
    // Fills Edit7 and Edit8 with 1/2, the reduced form of 3/6.
    played.Type({"1", "2"}, 7);
    screen.StepToggled(false);
    QCOMPARE(Shown(screen), (QStringList{"Edit1", "Edit2", "Label1", "valid", "more"}));
    // Unticking changes only what is shown; the exercise stays in its second stage.
    QVERIFY(screen.State().simplifying);
    const screen::Reaction ticked = screen.StepToggled(true);
    QCOMPARE(Shown(screen),
             (QStringList{"Edit1", "Edit2", "Label1", "sign2", "Edit3", "Edit4", "Label3", "Label7",
                          "Edit5", "Edit6", "Label4", "valid", "more"}));
    QVERIFY(IndexOf(ticked.changes, Change::Type::Empty, "Edit3") >= 0);
    // Edit7 and Edit8 are neither shown nor emptied by ticking again. They still hold 1 and 2,
    // which is why the last validation succeeds with nothing typed anew.
    QCOMPARE(IndexOf(ticked.changes, Change::Type::Empty, "Edit7"), -1);
    QCOMPARE(screen.TextOf("Edit7"), "1");
    QCOMPARE(BoxOf(screen.ValidClicked()), "Bravo !");
}

void TestScreen::newExerciseUnticksTheStep() {
    Played played(Exercise(1, 4, '+', 1, 8), true, {"2", "8", "1", "8"});
    screen::ExerciseScreen& screen = played.screen;
    // Shows the same exercise a second time, with the step ticked and its boxes filled, as a new
    // one would find them.
    const screen::Reaction shown = screen.ShowExercise();
    const std::vector<Change>& changes = shown.changes;
    // The positions are exact: the two answer boxes are emptied first and the check box is
    // unticked right after, with 0 as the value for unticked.
    QCOMPARE(changes.at(0), (Change{Change::Type::Empty, "Edit1"}));
    QCOMPARE(changes.at(1), (Change{Change::Type::Empty, "Edit2"}));
    QCOMPARE(changes.at(2), (Change{Change::Type::Check, "more", {}, 0}));
    QVERIFY(!screen.StepChecked());
    QCOMPARE(Shown(screen), (QStringList{"Edit1", "Edit2", "Label1", "valid", "more"}));
    // The hidden boxes keep their texts until they are shown again and emptied.
    QCOMPARE(screen.TextOf("Edit3"), "1");
}

// A click that leaves the focus in the first box (the button's focus policy): the new exercise
// is said to a screen reader, since no focus moves to say it.
void TestScreen::newExerciseFromTheFirstBoxIsAnnounced() {
    // A real generator, because the click draws an exercise. The test does not rely on which one:
    // it only looks for " sur " in the description and compares the announcement with it.
    platform::MtRandom random(7);
    screen::ExerciseScreen screen(random, {','});
    screen.Created();
    // The screen has no window to ask, so it knows where the focus is only from these calls.
    screen.FocusMoved("Edit1");
    const screen::Reaction drawn = screen.NewExerciseClicked();
    const std::string exercise = screen.ShownOf("Edit1").description;
    QVERIFY(exercise.find(" sur ") != std::string::npos);
    QCOMPARE(drawn.changes.back(), (Change{Change::Type::Announce, "Edit1", exercise}));
    // With the focus on the button, the last change is a move of the focus instead of an
    // announcement.
    screen.FocusMoved("Button1");
    const screen::Reaction again = screen.NewExerciseClicked();
    QCOMPARE(again.changes.back().type, Change::Type::Focus);
}

// "Nouveau calcul" and the window describe what they are for only while the focus is away from
// them; the description follows the focus out.
void TestScreen::descriptionsWaitForTheFocusToLeave() {
    Played played(Exercise(1, 4, '+', 1, 8));
    screen::ExerciseScreen& screen = played.screen;
    // The empty name stands for the window itself. No focus has been reported for this screen, so
    // its description is set as soon as the exercise is shown.
    QCOMPARE(screen.ShownOf("").description, "1 sur 4 plus 1 sur 8");
    ScriptedRandom random({});
    screen::ExerciseScreen fresh(random, {','});
    fresh.Created();
    // The focus is put on the button before the exercise is shown, so the new description has to
    // be held back.
    fresh.FocusMoved("Button1");
    fresh.State() = Exercise(3, 5, '-', 1, 5);
    fresh.ShowExercise();
    QVERIFY(fresh.ShownOf("Button1").description != "tire un nouvel exercice");
    QCOMPARE(fresh.ShownOf("").description, ""); // the focus is in the window
    // Leaving the button releases its description and must report it as a change, or the window
    // would never hear of it. The window's own description still waits, since Edit1 is inside the
    // window.
    const screen::Reaction moved = fresh.FocusMoved("Edit1");
    QCOMPARE(fresh.ShownOf("Button1").description, "tire un nouvel exercice");
    QVERIFY(IndexOf(moved.changes, Change::Type::Describe, "Button1") >= 0);
    fresh.FocusMoved(""); // a box has it
    QCOMPARE(fresh.ShownOf("").description, "3 sur 5 moins 1 sur 5");
}

void TestScreen::calculators_data() {
    QTest::addColumn<int>("calculator");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("error");
    // The calculators travel through the table as int, so the enumeration needs no registration
    // with Qt; the test casts them back.
    const int times = int(screen::Calculator::Multiplication);
    const int by = int(screen::Calculator::Division);
    QTest::newRow("6 x 7") << times << "6"
                           << "7"
                           << "42"
                           << "le produit est 42"
                           << "";
    // -2147483648 is the smallest 32-bit integer, and its square is 2 to the power 62. No two
    // 32-bit integers have a larger product, and it needs a 64-bit result.
    QTest::newRow("the largest product, exact") << times << "-2147483648"
                                                << "-2147483648"
                                                << "4611686018427387904"
                                                << "le produit est 4611686018427387904"
                                                << "";
    // 22 / 7 is 3.142857142857142857..., cut here to 15 significant digits and written with the
    // comma given to the screen.
    QTest::newRow("22 : 7, with the user's comma") << by << "22"
                                                   << "7"
                                                   << "3,14285714285714"
                                                   << "le quotient est 3,14285714285714"
                                                   << "";
    // Here the old result is cleared without an error box or an announcement, unlike the two
    // failing rows below, which keep it.
    QTest::newRow("an empty box empties the result") << by << ""
                                                     << "7"
                                                     << ""
                                                     << ""
                                                     << "";
    // The multiplication reads whole numbers, hence "integer" in the message, where the answer
    // boxes report a "floating point" value.
    QTest::newRow("not a number") << times << "abc"
                                  << "7"
                                  << "previous"
                                  << ""
                                  << "'abc' is not a valid integer value.";
    QTest::newRow("by zero") << by << "5"
                             << "0"
                             << "previous"
                             << ""
                             << "Floating point division by zero.";
}

void TestScreen::calculators() {
    QFETCH(int, calculator);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QFETCH(QString, announced);
    QFETCH(QString, error);
    ScriptedRandom random({});
    screen::ExerciseScreen screen(random, {','});
    screen.Created();
    const bool times = calculator == int(screen::Calculator::Multiplication);
    // Edit9 and Edit10 multiply into Edit11, and Edit12 divided by Edit13 goes into Edit14.
    const std::string resultBox = times ? "Edit11" : "Edit14";
    // The result box starts with a known text, so that a result left alone can be told from one
    // that was emptied.
    screen.Typed(resultBox, "previous");
    screen.Typed(times ? "Edit9" : "Edit12", first.toStdString());
    screen.Typed(times ? "Edit10" : "Edit13", second.toStdString());
    const screen::Reaction executed = screen.ExecuteClicked(screen::Calculator(calculator));
    QCOMPARE(QString::fromStdString(screen.TextOf(resultBox)), result);
    if (!error.isEmpty()) {
        QCOMPARE(int(executed.box->kind), int(screen::Box::Kind::Error));
        QCOMPARE(BoxOf(executed), error);
        // After an error there must be nothing for the window to apply: the old result stays and
        // nothing is announced. The checks below are for calculations that ended without an error.
        QVERIFY(executed.changes.empty());
        return;
    }
    QVERIFY(!executed.box);
    QCOMPARE(executed.changes.at(0), (Change{Change::Type::Text, resultBox, result.toStdString()}));
    // The new text of the result box is the first change. The announcement follows only when there
    // is a result to tell, so an emptied result makes one change and a computed one makes two.
    QCOMPARE(executed.changes.size(), std::size_t{announced.isEmpty() ? 1U : 2U});
    if (!announced.isEmpty()) {
        QCOMPARE(executed.changes.at(1),
                 (Change{Change::Type::Announce, resultBox, announced.toStdString()}));
    }
}

// An error raised by the check ends "Valider": reported in the error box, the screen and the
// stage as they were, and the window goes on.
void TestScreen::errorEndsTheHandlerAndKeepsWhatItDid() {
    Played played(Exercise(1, 4, '+', 1, 4), false, {"2", "4"});
    screen::ExerciseScreen& screen = played.screen;
    // Reaches the second stage with 2/4 accepted, so that the failure below happens while a
    // simplified fraction is expected.
    screen.ValidClicked().then();
    screen.Typed("Edit3", "x");
    screen.Typed("Edit4", "2");
    const QStringList before = Shown(screen);
    const screen::Reaction failed = screen.ValidClicked();
    QCOMPARE(int(failed.box->kind), int(screen::Box::Kind::Error));
    QCOMPARE(BoxOf(failed), "'x' is not a valid floating point value.");
    // An error has no continuation: closing its box must lead nowhere.
    QVERIFY(!failed.then);
    QVERIFY(screen.State().simplifying);
    QCOMPARE(Shown(screen), before);
    // Only Edit3 is corrected. Edit4 still holds its 2, so the verdict on 1/2 shows that the
    // failed validation lost neither the text nor the stage.
    screen.Typed("Edit3", "1");
    QCOMPARE(BoxOf(screen.ValidClicked()), "Bravo !");
}

// Runs the tests without creating an application object, so the code tested here has to work
// without widgets or an event loop.
QTEST_APPLESS_MAIN(TestScreen)
#include "tst_screen.moc"
