// SPDX-License-Identifier: GPL-3.0-or-later
// A long seeded run of random actions on the real window: clicks on whatever is visible and
// enabled, the check box, hostile texts typed into the boxes, and now and then the right answer.
// After every action the screen must be in one of the exercise screen's states, every box shown
// must be a known verdict or a documented error, and the exercise must not have changed unless
// "Nouveau calcul" was pressed. TIBRANOK_RANDOM_UI_SEED and TIBRANOK_RANDOM_UI_ACTIONS replay
// or lengthen a run.
#include "support/testmain.h"
#include "support/window.h"

#include "ui/text.h"

#include <QApplication>
#include <QRegularExpression>

#include <random>
#include <set>

namespace {

// Every verdict the engine can give.
const QStringList verdicts = [] {
    QStringList messages;
    // The cast to int allows counting through the enumeration, so this relies on the outcomes
    // having consecutive values from FillAllBoxes to SimplificationWrong. An outcome declared
    // outside that span would be missing here, and the run would then reject its message as
    // unknown.
    for (int outcome = int(engine::CheckOutcome::FillAllBoxes);
         outcome <= int(engine::CheckOutcome::SimplificationWrong); ++outcome) {
        messages << ui::FromUtf8(engine::MessageOf(engine::CheckOutcome(outcome)));
    }
    return messages;
}();

// The \A and \z anchors make the whole message match, so a known sentence inside a longer text is
// not accepted. The dot option lets the quoted text hold line breaks too.
const QRegularExpression documentedError(
    QStringLiteral("\\A(?:'.*' is not a valid (?:floating point|integer) value\\.|"
                   "Floating point division by zero\\.|Invalid floating point operation\\.|"
                   "Floating point overflow\\.)\\z"),
    QRegularExpression::DotMatchesEverythingOption);

// Texts a learner may type, the worst first.
const QStringList hostile{"",
                          " ",
                          "0",
                          "07",
                          "+7",
                          "7 ",
                          "-1",
                          "--1",
                          "1,5",
                          "1.5",
                          "1,5,5",
                          "1e5000",
                          "-1e-5000",
                          "nan",
                          "inf",
                          "0x",
                          "$",
                          "$FFFFFFFF",
                          "$100000000",
                          "2147483648",
                          "\t",
                          "1e4932",
                          QStringLiteral("\u0667"),
                          QStringLiteral("\uFF17"),
                          QStringLiteral("\U0001F600"),
                          QStringLiteral("\u00e9"),
                          QString(QChar(0)) + "1"};

// The controls of the exercise and answer rows that are visible.
std::set<QString> ShownAnswerRow(const ui::TFm& fm) {
    // Each name must be the object name of an existing widget, because findChild gives null for an
    // unknown one and the result is used at once.
    static const char* const names[] = {"Label2", "Label5", "Label6", "sign1",  "Edit1",  "Edit2",
                                        "Label1", "sign2",  "Edit3",  "Edit4",  "Label3", "Label7",
                                        "Edit5",  "Edit6",  "Label4", "Label8", "Edit7",  "Edit8",
                                        "Label9", "valid",  "more"};
    std::set<QString> shown;
    for (const char* name : names) {
        // isVisible is true only when the ancestors are shown as well, so the answers mean
        // something only while the window itself is on screen.
        if (fm.findChild<QWidget*>(QLatin1String(name))->isVisible()) {
            shown.insert(QLatin1String(name));
        }
    }
    return shown;
}

// The first set is taken by value, so the caller's set stays as it was and can serve as the base
// of several layouts.
std::set<QString> Union(std::set<QString> a, const std::set<QString>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The layouts the exercise screen may show for a drawn exercise.
std::vector<std::set<QString>> AllowedLayouts(const ui::TFm& fm) {
    const engine::ExerciseState& s = fm.State();
    // The result is compared with the shown controls as whole sets, so a control too many fails
    // just as a missing one does.
    std::set<QString> first{"Label2", "Label5", "Label6", "sign1",
                            "Edit1",  "Edit2",  "Label1", "valid"};
    // The step is offered only for different denominators: 1/4 + 1/8 shows the check box, 1/5 +
    // 2/5 does not.
    if (!s.sameDenom) {
        first.insert("more");
    }
    const std::set<QString> step =
        Union(first, {"sign2", "Edit3", "Edit4", "Label3", "Label7", "Edit5", "Edit6", "Label4"});
    if (!s.simplifying) {
        return {fm.more->isChecked() ? step : first};
    }
    // In the second stage with the step unticked, either the simplification is hidden (the box was
    // unticked after the step), or a full fraction stands beside the answer, or Edit3 stands alone
    // for a whole result.
    if (!fm.more->isChecked()) {
        return {first, Union(first, {"sign2", "Edit3", "Edit4", "Label3"}),
                Union(first, {"sign2", "Edit3"})};
    }
    // The same three cases with the step ticked: the step alone after ticking again, then with
    // Edit7 over Edit8, or with Edit7 alone for a whole result.
    return {step, Union(step, {"Label8", "Edit7", "Edit8", "Label9"}),
            Union(step, {"Label8", "Edit7"})};
}

// What belongs in box in the current stage; in the second stage, the reduced fraction's terms
// times multiple.
int ExpectedIn(const ui::TFm& fm, const QLineEdit* box, int multiple) {
    // This is a copy, so ComputeExpected fills in the results without touching the state the
    // window works with.
    engine::ExerciseState e = fm.State();
    if (!e.simplifying) {
        engine::ComputeExpected(e);
        if (!fm.more->isChecked()) {
            // Any box but Edit1 gets the denominator here, the calculators' boxes included;
            // multiple plays no part in the first stage.
            return box == fm.Edit1 ? e.resultNumer : e.resultDenom;
        }
        const QLineEdit* const boxes[] = {fm.Edit1, fm.Edit2, fm.Edit3,
                                          fm.Edit4, fm.Edit5, fm.Edit6};
        const int values[] = {e.stepNumer1, e.stepDenom1,  e.stepNumer2,
                              e.stepDenom2, e.resultNumer, e.resultDenom};
        for (int i = 0; i < 6; ++i) {
            if (boxes[i] == box) {
                return values[i];
            }
        }
        // With the step ticked, a box outside the six, such as a calculator's, gets 0.
        return 0;
    }
    // For a result of 3/6, g is 3 and the terms are 1 and 2. A multiple of 2 turns them into 2 and
    // 4, a fraction of the same value that can still be reduced.
    const int g = engine::Gcd(e.resultNumer, e.resultDenom);
    const bool numerator = box == fm.Edit3 || box == fm.Edit7 || box == fm.Edit1 || box == fm.Edit5;
    return multiple * (numerator ? e.resultNumer / g : e.resultDenom / g);
}

} // namespace

class TestRandomUi : public QObject {
    Q_OBJECT

private slots:
    void randomActions();
};

void TestRandomUi::randomActions() {
    // A variable that is set but does not hold a number reads as 0: the seed is then 0, or no
    // action runs at all.
    const uint seed = qEnvironmentVariableIsSet("TIBRANOK_RANDOM_UI_SEED")
                          ? qEnvironmentVariableIntValue("TIBRANOK_RANDOM_UI_SEED")
                          : 20261216u;
    const int actions = qEnvironmentVariableIsSet("TIBRANOK_RANDOM_UI_ACTIONS")
                            ? qEnvironmentVariableIntValue("TIBRANOK_RANDOM_UI_ACTIONS")
                            : 20000;
    // Printed before the first action, so the log names the seed even if the run stops early.
    qInfo("seed %u, %d actions (replay with TIBRANOK_RANDOM_UI_SEED=%u)", seed, actions, seed);
    // The standard fixes the numbers mt19937 gives for a seed, and taking remainders avoids the
    // library distributions, whose results may differ between implementations. Adding, removing or
    // reordering a draw changes the rest of the run for the same seed.
    std::mt19937 pick(seed);
    const auto chance = [&](int percent) { return int(pick() % 100) < percent; };
    // The list must not be empty, since its size is the divisor.
    const auto oneOf = [&](const auto& list) { return list[pick() % std::size(list)]; };

    ShownWindow window;
    ui::TFm& fm = *window.fm;
    // The window draws its exercises from its own generator, which must be seeded too for a replay
    // to show the same ones.
    fm.Random().Seed(seed);
    bool drawn = false;
    QStringList exerciseShown;
    // Takes both the texts on screen and the numbers in the state, so a change to either one alone
    // is noticed.
    const auto shownExercise = [&] {
        const engine::ExerciseState& s = fm.State();
        return QStringList{fm.Numer1->text(),         fm.Denom1->text(),
                           fm.sign1->text(),          fm.Numer2->text(),
                           fm.Denom2->text(),         QString::number(s.numer1),
                           QString::number(s.denom1), QString::number(s.numer2),
                           QString::number(s.denom2), QString::number(s.addition)};
    };
    std::map<QString, int> seen;

    for (int i = 0; i < actions; ++i) {
        const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(i);
        // Emptied before each action, so whatever the boxes hold afterwards was caused by this
        // action.
        window.boxes.Clear();
        QString did;
        // The shares are 3% for a new exercise, 27% for "valid", 8% for the check box, 6% for the
        // calculators and 56% for typing. An exercise thus lasts about 33 actions on average, time
        // enough to get into its second stage.
        const int kind = int(pick() % 100);
        if (kind < 3) {
            window.Click(fm.Button1);
            did = "Button1";
        } else if (kind < 30) {
            // When the button is hidden nothing is clicked, did stays empty and the action is
            // counted as "none".
            if (fm.valid->isVisible()) {
                window.Click(fm.valid);
                did = "valid";
            }
        } else if (kind < 38) {
            if (fm.more->isVisible()) {
                window.Click(fm.more);
                did = "more";
            }
        } else if (kind < 44) {
            window.Click(chance(50) ? fm.Button3 : fm.Button4);
            did = "calculator";
        } else {
            // Collected anew each time, because the visible boxes change with the stage and the
            // step.
            QList<QLineEdit*> boxes;
            for (QLineEdit* box : fm.findChildren<QLineEdit*>()) {
                if (box->isVisible() && !box->isReadOnly()) {
                    boxes << box;
                }
            }
            QLineEdit* box = oneOf(boxes);
            QString text;
            // The percentage is drawn before drawn is looked at, so a number is used up either
            // way. Once an exercise is there, about 60% of the texts are expected values, 28%
            // hostile ones and 12% random strings. One expected value in three is doubled.
            if (chance(60) && drawn) {
                text = QString::number(ExpectedIn(fm, box, int(pick() % 3) == 0 ? 2 : 1));
            } else if (chance(70)) {
                text = oneOf(hostile);
            } else {
                const QString alphabet = QStringLiteral("0123456789+-,.eE$xX \u00e9\u0667");
                // The length runs from 0 to 7, so an empty text is possible.
                for (int n = int(pick() % 8); n > 0; --n) {
                    text += alphabet[int(pick() % alphabet.size())];
                }
            }
            box->setText(text); // typed or pasted, the box ends up holding the text
            did = "type";
        }
        // This is the only place that renews the reference; after the other actions the exercise
        // must still equal it.
        if (did == "Button1") {
            drawn = true;
            exerciseShown = shownExercise();
        }
        seen[did]++;

        // Every box shown is a known verdict or a documented error, and only where one is due.
        for (const QString& message : window.boxes.messages) {
            QVERIFY2(verdicts.contains(message) && did == "valid",
                     qPrintable(where + ": " + message));
            seen[message]++;
        }
        for (const QString& error : window.boxes.errors) {
            QVERIFY2(documentedError.match(error).hasMatch() &&
                         (did == "valid" || did == "calculator"),
                     qPrintable(where + ": " + error.left(200)));
            seen[QStringLiteral("error")]++;
        }
        // One action may open one box at most, so a verdict and an error can never come together.
        QVERIFY2(window.boxes.messages.size() + window.boxes.errors.size() <= 1, qPrintable(where));

        // The screen is in one of its states, and the exercise is the one drawn last.
        if (!drawn) {
            QVERIFY2(ShownAnswerRow(fm).empty(), qPrintable(where));
            continue;
        }
        QCOMPARE(shownExercise(), exerciseShown);
        const std::set<QString> shown = ShownAnswerRow(fm);
        bool allowed = false;
        for (const std::set<QString>& layout : AllowedLayouts(fm)) {
            allowed = allowed || layout == shown;
        }
        QStringList names(shown.begin(), shown.end());
        QVERIFY2(allowed, qPrintable(where + ": " + names.join(' ')));
        const bool mayBeWhole = fm.State().simplifying;
        // Only the second stage may move these boxes to the whole number's height. Both are
        // checked even while hidden, so a box left there by an earlier exercise is caught.
        QVERIFY2(fm.Edit3->y() == ui::numeratorTop ||
                     (mayBeWhole && fm.Edit3->y() == ui::wholeNumberTop),
                 qPrintable(where));
        QVERIFY2(fm.Edit7->y() == ui::numeratorTop ||
                     (mayBeWhole && fm.Edit7->y() == ui::wholeNumberTop),
                 qPrintable(where));
    }
    QString summary;
    for (const auto& [what, count] : seen) {
        summary += QStringLiteral(" %1=%2").arg(what.isEmpty() ? "none" : what).arg(count);
    }
    qInfo("actions and boxes:%s", qPrintable(summary));
    // The run is only worth something if it reached every stage.
    if (actions >= 20000) {
        for (const QString& reached :
             {QStringLiteral("Simplifiez cette fraction au maximum"), QStringLiteral("Bravo !"),
              QStringLiteral("On peut simplifier davantage"), QStringLiteral("error")}) {
            QVERIFY2(seen[reached] > 0, qPrintable(reached));
        }
    }
}

TIBRANOK_TEST_MAIN(TestRandomUi)
#include "tst_randomui.moc"
