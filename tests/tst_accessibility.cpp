// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard alone, and what a screen reader reads of each control in each stage.
#include "support/fractions.h"
#include "support/window.h"

#include <QAccessible>
#include <QApplication>

namespace {

QString Read(QWidget* control, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(what) : QStringLiteral("(no interface)");
}

// A key as the learner presses it: it goes to whatever has the focus.
void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

void TypeHere(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void wholeExerciseByKeyboard();
    void boxesAreNamedForTheStage_data();
    void boxesAreNamedForTheStage();
    void labelsAndButtonsReadTheirText();
    void cleanup();
};

void TestAccessibility::wholeExerciseByKeyboard() {
    // The first seed whose first exercise has two denominators and a reducible result.
    std::uint32_t seed = 0;
    for (;; ++seed) {
        platform::MtRandom random(seed);
        engine::ExerciseState s{};
        engine::NewExercise(s, random);
        engine::ComputeExpected(s);
        if (!s.sameDenom && engine::Gcd(s.resultNumer, s.resultDenom) > 1 &&
            s.resultNumer % s.resultDenom != 0) {
            break;
        }
    }
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    fm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fm));
    fm.Random().Seed(seed);

    // A compositor may hand the keyboard to the window a moment after it reports it active.
    QTRY_COMPARE(QApplication::focusWidget(), fm.Button1);
    Press(Qt::Key_Space); // Nouveau calcul
    QCOMPARE(QApplication::focusWidget(), fm.Edit1);
    engine::ExerciseState expected = fm.State();
    engine::ComputeExpected(expected);

    for (int i = 0; i < 4 && QApplication::focusWidget() != fm.more; ++i) {
        Press(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), fm.more);
    Press(Qt::Key_Space);
    QVERIFY(fm.more->isChecked());
    for (int i = 0; i < 10 && QApplication::focusWidget() != fm.Edit1; ++i) {
        Press(Qt::Key_Backtab);
    }
    QCOMPARE(QApplication::focusWidget(), fm.Edit1);

    // The step and the result, Return going from box to box.
    QLineEdit* const boxes[] = {fm.Edit1, fm.Edit2, fm.Edit3, fm.Edit4, fm.Edit5, fm.Edit6};
    const int values[] = {expected.stepNumer1, expected.stepDenom1,  expected.stepNumer2,
                          expected.stepDenom2, expected.resultNumer, expected.resultDenom};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(QApplication::focusWidget(), boxes[i]);
        TypeHere(QString::number(values[i]));
        Press(Qt::Key_Return);
    }
    QVERIFY(window.boxes.messages.isEmpty()); // Return never validates
    QCOMPARE(QApplication::focusWidget(), fm.valid);
    Press(Qt::Key_Space);
    QCOMPARE(window.boxes.messages, QStringList{"Simplifiez cette fraction au maximum"});

    // The simplified fraction, in the boxes that just appeared.
    const int g = engine::Gcd(expected.resultNumer, expected.resultDenom);
    QCOMPARE(QApplication::focusWidget(), fm.Edit7);
    TypeHere(QString::number(expected.resultNumer / g));
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), fm.Edit8);
    TypeHere(QString::number(expected.resultDenom / g));
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    QCOMPARE(window.boxes.messages.last(), QStringLiteral("Bravo !"));
}

void TestAccessibility::boxesAreNamedForTheStage_data() {
    QTest::addColumn<engine::ExerciseState>("exercise");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QStringList>("answer"); // Edit1 to Edit6; empty: not validated
    QTest::addColumn<QStringList>("names");  // Edit1 to Edit8, of the boxes shown

    QTest::newRow("first answer") << Exercise(1, 4, '+', 1, 4) << false << QStringList{}
                                  << QStringList{"numérateur du résultat",
                                                 "dénominateur du résultat"};
    QTest::newRow("with the step") << Exercise(1, 3, '+', 1, 6) << true << QStringList{}
                                   << QStringList{"numérateur de la première fraction réécrite",
                                                  "dénominateur de la première fraction réécrite",
                                                  "numérateur de la deuxième fraction réécrite",
                                                  "dénominateur de la deuxième fraction réécrite",
                                                  "numérateur du résultat",
                                                  "dénominateur du résultat"};
    QTest::newRow("simplification")
        << Exercise(1, 4, '+', 1, 4) << false << QStringList{"2", "4"}
        << QStringList{"numérateur du résultat", "dénominateur du résultat",
                       "numérateur de la fraction simplifiée",
                       "dénominateur de la fraction simplifiée"};
    QTest::newRow("whole simplified result")
        << Exercise(1, 2, '+', 3, 2) << false << QStringList{"4", "2"}
        << QStringList{"numérateur du résultat", "dénominateur du résultat",
                       "résultat simplifié, un nombre entier"};
    QTest::newRow("simplification after the step")
        << Exercise(1, 3, '+', 1, 6) << true << QStringList{"2", "6", "1", "6", "3", "6"}
        << QStringList{"numérateur de la première fraction réécrite",
                       "dénominateur de la première fraction réécrite",
                       "numérateur de la deuxième fraction réécrite",
                       "dénominateur de la deuxième fraction réécrite",
                       "numérateur du résultat",
                       "dénominateur du résultat",
                       "numérateur de la fraction simplifiée",
                       "dénominateur de la fraction simplifiée"};
}

void TestAccessibility::boxesAreNamedForTheStage() {
    QFETCH(engine::ExerciseState, exercise);
    QFETCH(bool, step);
    QFETCH(QStringList, answer);
    QFETCH(QStringList, names);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Answer(exercise, step, answer);
    QLineEdit* const boxes[] = {fm.Edit1, fm.Edit2, fm.Edit3, fm.Edit4,
                                fm.Edit5, fm.Edit6, fm.Edit7, fm.Edit8};
    if (!answer.isEmpty()) {
        window.Click(fm.valid);
    }
    QStringList read;
    for (QLineEdit* box : boxes) {
        if (box->isVisible()) {
            read << Read(box, QAccessible::Name);
        }
    }
    QCOMPARE(read, names);
    // The first box tells the whole calculation.
    const engine::ExerciseState& s = fm.State();
    QCOMPARE(Read(fm.Edit1, QAccessible::Description), QStringLiteral("%1 sur %2 %3 %4 sur %5")
                                                           .arg(s.numer1)
                                                           .arg(s.denom1)
                                                           .arg(s.addition ? "plus" : "moins")
                                                           .arg(s.numer2)
                                                           .arg(s.denom2));
}

void TestAccessibility::labelsAndButtonsReadTheirText() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Show(Exercise(3, 4, '-', 1, 8));
    QCOMPARE(Read(fm.Numer1, QAccessible::Name), "3");
    QCOMPARE(Read(fm.Numer1, QAccessible::Description),
             QStringLiteral("numérateur de la première fraction"));
    QCOMPARE(Read(fm.Denom2, QAccessible::Name), "8");
    QCOMPARE(Read(fm.Denom2, QAccessible::Description),
             QStringLiteral("dénominateur de la deuxième fraction"));
    QCOMPARE(Read(fm.sign1, QAccessible::Name), "-");
    QCOMPARE(Read(fm.sign1, QAccessible::Description), QStringLiteral("signe de l'opération"));
    QCOMPARE(Read(fm.Label10, QAccessible::Description), QStringLiteral("multiplié par"));
    QCOMPARE(Read(fm.Edit13, QAccessible::Name), QStringLiteral("diviseur"));
    for (QAbstractButton* button : fm.findChildren<QAbstractButton*>()) {
        QCOMPARE(Read(button, QAccessible::Name), button->text());
        QVERIFY(!Read(button, QAccessible::Description).isEmpty());
    }
    window.Click(fm.more);
    QCOMPARE(Read(fm.sign2, QAccessible::Name), "-");
    QCOMPARE(Read(fm.sign2, QAccessible::Description), QStringLiteral("signe de l'opération"));
}

void TestAccessibility::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
