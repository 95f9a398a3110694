// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard alone, and what a screen reader reads of each control in each stage.
#include "support/fractions.h"
#include "support/testmain.h"
#include "support/window.h"

#include "ui/accessibleinterfaces.h"
#include "ui/calculators.h"
#include "ui/emptybox.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
#include <array>
#include <tuple>

Q_DECLARE_METATYPE(const ui::Calculator*)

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

// What reaches the platform's accessibility while a test records it.
struct Report {
    QAccessible::Event type;
    const QObject* object;
};
QList<Report> reports;
void Record(QAccessibleEvent* event) {
    reports.append({event->type(), event->object()});
}
bool Reported(const QObject* object, QAccessible::Event type) {
    return std::any_of(reports.cbegin(), reports.cend(), [&](const Report& report) {
        return report.object == object && report.type == type;
    });
}

// What a screen reader is told to say at once, whichever way the Qt line tells it: as an
// announcement from Qt 6.8 on, before it as a notification shown with the text as its name.
QStringList announced;
void RecordAnnouncement(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        announced.append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
    }
#else
    QAccessibleInterface* face = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && face &&
        face->role() == QAccessible::Notification) {
        announced.append(face->text(QAccessible::Name));
    }
#endif
}

// Accessibility active, as when a screen reader listens, with handler receiving what reaches
// the platform. Qt hands reports to a handler only while accessibility is active; nothing
// public makes it so, and Qt's own tests do it in the same way.
class Listening {
public:
    explicit Listening(QAccessible::UpdateHandler handler)
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform_->setActive(true);
        before_ = QAccessible::installUpdateHandler(handler);
    }
    ~Listening() {
        QAccessible::installUpdateHandler(before_);
        platform_->setActive(false);
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    QPlatformAccessibility* platform_;
    QAccessible::UpdateHandler before_ = nullptr;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeExerciseByKeyboard();
    void wholeExerciseThroughTheAccessibleInterfaces();
    void boxesAreNamedForTheStage_data();
    void boxesAreNamedForTheStage();
    void labelsAndButtonsReadTheirText();
    void signBetweenTheRowsIsDescribedAsShown();
    void labelsThatShowNothingAreLeftOut();
    void windowIsAWindowDescribedByWhatItShows();
    void boxTextIsOneRunInFrench_data();
    void boxTextIsOneRunInFrench();
    void boxTextInterfaceWorksOnTheBox();
    void calculatorsAnnounceTheirResult_data();
    void calculatorsAnnounceTheirResult();
    void newExerciseUnderTheFocusIsAnnounced();
    void newExerciseIsReadAnewAsTheFocusComes();
    void emptyingABoxReportsNothingOfIt();
    void cleanup();
};

void TestAccessibility::initTestCase() {
    ui::InstallAccessibleInterfaces(); // as start-up does
}

namespace {

// The first seed whose first exercise has two denominators and a reducible result.
std::uint32_t FirstSeedToSimplify() {
    for (std::uint32_t seed = 0;; ++seed) {
        platform::MtRandom random(seed);
        engine::ExerciseState s{};
        engine::NewExercise(s, random);
        engine::ComputeExpected(s);
        if (!s.sameDenom && engine::Gcd(s.resultNumer, s.resultDenom) > 1 &&
            !engine::ResultIsWhole(s)) {
            return seed;
        }
    }
}

// What the learner types where EXPECTED holds the answer: the step's two fractions and the
// result, Edit1 to Edit6.
std::array<int, 6> StepAndResult(const engine::ExerciseState& expected) {
    return {expected.stepNumer1, expected.stepDenom1,  expected.stepNumer2,
            expected.stepDenom2, expected.resultNumer, expected.resultDenom};
}

// The control of the window's accessible tree with NAME and ROLE that is shown, or null.
QAccessibleInterface* Shown(QAccessibleInterface* face, const QString& name,
                            QAccessible::Role role) {
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* const child = face->child(i);
        if (!child || child->state().invisible) {
            continue;
        }
        if (child->role() == role && child->text(QAccessible::Name) == name) {
            return child;
        }
        if (QAccessibleInterface* const found = Shown(child, name, role)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void TestAccessibility::wholeExerciseByKeyboard() {
    const std::uint32_t seed = FirstSeedToSimplify();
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
    const std::array<int, 6> values = StepAndResult(expected);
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

// The whole drill driven through the accessible interfaces alone, as an assistive technology
// drives a window through the platform's accessibility (AT-SPI, UI Automation, which Qt serves
// from these): each control found by its name and role, inside the window, given the focus,
// pressed, toggled and written into by its actions and its editable text.
void TestAccessibility::wholeExerciseThroughTheAccessibleInterfaces() {
    const std::uint32_t seed = FirstSeedToSimplify();
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    fm.activateWindow(); // a control takes the focus in the active window only
    QVERIFY(QTest::qWaitForWindowActive(&fm));
    fm.Random().Seed(seed);
    QAccessibleInterface* const top = QAccessible::queryAccessibleInterface(&fm);
    QVERIFY(top);
    const auto find = [&](const QString& name, QAccessible::Role role) {
        QAccessibleInterface* const face = Shown(top, name, role);
        if (!face) {
            qWarning("no %s shown", qUtf8Printable(name));
        } else if (!top->rect().contains(face->rect()) || face->rect().isEmpty()) {
            qWarning("%s is not drawn inside the window", qUtf8Printable(name));
            return static_cast<QAccessibleInterface*>(nullptr);
        }
        return face;
    };
    const auto act = [](QAccessibleInterface* face, const QString& action) {
        QAccessibleActionInterface* const actions = face->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(action));
        actions->doAction(action);
    };

    QAccessibleInterface* const button1 = find("Nouveau calcul", QAccessible::Button);
    QVERIFY(button1);
    // A button pressed by its action is clicked as a press shows (a tenth of a second later).
    act(button1, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Shown(top, "numérateur du résultat", QAccessible::EditableText));
    engine::ExerciseState expected = fm.State();
    engine::ComputeExpected(expected);

    QAccessibleInterface* const step =
        find(QStringLiteral("j'ai besoin d'écrire une étape"), QAccessible::CheckBox);
    QVERIFY(step);
    act(step, QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(step->state().checked);

    const QStringList names{"numérateur de la première fraction réécrite",
                            "dénominateur de la première fraction réécrite",
                            "numérateur de la deuxième fraction réécrite",
                            "dénominateur de la deuxième fraction réécrite",
                            "numérateur du résultat",
                            "dénominateur du résultat"};
    const std::array<int, 6> values = StepAndResult(expected);
    const auto write = [&](const QString& name, int value) {
        QAccessibleInterface* const box = find(name, QAccessible::EditableText);
        QVERIFY(box && box->editableTextInterface());
        act(box, QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(box->state().focused);
        box->editableTextInterface()->insertText(0, QString::number(value));
        QCOMPARE(box->text(QAccessible::Value), QString::number(value));
    };
    for (int i = 0; i < names.size(); ++i) {
        write(names[i], values[i]);
    }
    QAccessibleInterface* const valid = find("Valider", QAccessible::Button);
    QVERIFY(valid);
    act(valid, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(window.boxes.messages, QStringList{"Simplifiez cette fraction au maximum"});

    const int g = engine::Gcd(expected.resultNumer, expected.resultDenom);
    write(QStringLiteral("numérateur de la fraction simplifiée"), expected.resultNumer / g);
    write(QStringLiteral("dénominateur de la fraction simplifiée"), expected.resultDenom / g);
    act(valid, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(window.boxes.messages.size(), 2);
    QCOMPARE(window.boxes.messages.last(), QStringLiteral("Bravo !"));

    // A calculator's boxes are in its group, both ways, with its signs and its button from
    // left to right as drawn; the group in the window, and the boxes not beside it.
    for (const auto& [box, group, inOrder] :
         {std::tuple{"premier facteur", "Calculette à multiplication",
                     QStringList{"premier facteur", "multiplié par", "deuxième facteur", "égal",
                                 "produit", "Exécuter"}},
          std::tuple{"diviseur", "Calculette à division",
                     QStringList{"dividende", "divisé par", "diviseur", "égal", "quotient",
                                 "Exécuter"}}}) {
        QAccessibleInterface* const found = find(QString::fromUtf8(box), QAccessible::EditableText);
        QVERIFY(found && found->parent());
        QAccessibleInterface* const frame = found->parent();
        QCOMPARE(frame->role(), QAccessible::Grouping);
        QCOMPARE(frame->text(QAccessible::Name), QString::fromUtf8(group));
        QVERIFY(frame->indexOfChild(found) >= 0);
        QCOMPARE(frame->child(frame->indexOfChild(found))->object(), found->object());
        QCOMPARE(frame->parent()->object(), &fm);
        QVERIFY(top->indexOfChild(frame) >= 0);
        QCOMPARE(top->indexOfChild(found), -1);
        QStringList children;
        for (int i = 0; i < frame->childCount(); ++i) {
            QAccessibleInterface* const child = frame->child(i);
            const QString description = child->text(QAccessible::Description);
            children << (child->role() == QAccessible::StaticText && !description.isEmpty()
                             ? description
                             : child->text(QAccessible::Name));
        }
        QCOMPARE(children, inOrder);
    }
}

void TestAccessibility::boxesAreNamedForTheStage_data() {
    QTest::addColumn<engine::ExerciseState>("exercise");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QStringList>("answer"); // Edit1 to Edit6; empty: not validated
    QTest::addColumn<QStringList>("names");  // Edit1 to Edit8, of the boxes shown
    QTest::addColumn<QString>("toSimplify"); // what the simplified numerator box is described by
    QTest::addColumn<QString>("spoken");     // what the first box is described by

    QTest::newRow("first answer") << Exercise(1, 4, '+', 1, 4) << false << QStringList{}
                                  << QStringList{"numérateur du résultat",
                                                 "dénominateur du résultat"}
                                  << QString() << QStringLiteral("1 sur 4 plus 1 sur 4");
    QTest::newRow("with the step") << Exercise(1, 3, '+', 1, 6) << true << QStringList{}
                                   << QStringList{"numérateur de la première fraction réécrite",
                                                  "dénominateur de la première fraction réécrite",
                                                  "numérateur de la deuxième fraction réécrite",
                                                  "dénominateur de la deuxième fraction réécrite",
                                                  "numérateur du résultat",
                                                  "dénominateur du résultat"}
                                   << QString() << QStringLiteral("1 sur 3 plus 1 sur 6");
    QTest::newRow("simplification")
        << Exercise(1, 4, '+', 1, 4) << false << QStringList{"2", "4"}
        << QStringList{"numérateur du résultat", "dénominateur du résultat",
                       "numérateur de la fraction simplifiée",
                       "dénominateur de la fraction simplifiée"}
        << QStringLiteral("2 sur 4 à simplifier") << QStringLiteral("1 sur 4 plus 1 sur 4");
    QTest::newRow("whole simplified result")
        << Exercise(1, 2, '+', 3, 2) << false << QStringList{"4", "2"}
        << QStringList{"numérateur du résultat", "dénominateur du résultat",
                       "résultat simplifié, un nombre entier"}
        << QStringLiteral("4 sur 2 à simplifier") << QStringLiteral("1 sur 2 plus 3 sur 2");
    QTest::newRow("simplification after the step")
        << Exercise(1, 3, '+', 1, 6) << true << QStringList{"2", "6", "1", "6", "3", "6"}
        << QStringList{"numérateur de la première fraction réécrite",
                       "dénominateur de la première fraction réécrite",
                       "numérateur de la deuxième fraction réécrite",
                       "dénominateur de la deuxième fraction réécrite",
                       "numérateur du résultat",
                       "dénominateur du résultat",
                       "numérateur de la fraction simplifiée",
                       "dénominateur de la fraction simplifiée"}
        << QStringLiteral("3 sur 6 à simplifier") << QStringLiteral("1 sur 3 plus 1 sur 6");
}

void TestAccessibility::boxesAreNamedForTheStage() {
    QFETCH(engine::ExerciseState, exercise);
    QFETCH(bool, step);
    QFETCH(QStringList, answer);
    QFETCH(QStringList, names);
    QFETCH(QString, toSimplify);
    QFETCH(QString, spoken);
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
    QCOMPARE(Read(step ? fm.Edit7 : fm.Edit3, QAccessible::Description), toSimplify);
    // The first box tells the whole calculation.
    QCOMPARE(Read(fm.Edit1, QAccessible::Description), spoken);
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
    // The two "Exécuter" say which calculation each does.
    QCOMPARE(Read(fm.Button3, QAccessible::Description), QStringLiteral("calcule le produit"));
    QCOMPARE(Read(fm.Button4, QAccessible::Description), QStringLiteral("calcule le quotient"));
    window.Click(fm.more);
    QCOMPARE(Read(fm.sign2, QAccessible::Name), "-");
    QCOMPARE(Read(fm.sign2, QAccessible::Description), QStringLiteral("signe de l'opération"));
}

void TestAccessibility::signBetweenTheRowsIsDescribedAsShown() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    // The second stage beside the answer: "=" between the answer and the fraction to simplify.
    window.Answer(Exercise(1, 3, '+', 1, 6), false, {"3", "6"});
    window.Click(fm.valid);
    QVERIFY(fm.State().simplifying);
    QCOMPARE(fm.sign2->text(), "=");
    QCOMPARE(Read(fm.sign2, QAccessible::Description), QStringLiteral("égal"));
    // The step ticked in the second stage: the step's sign stands there, and is said as such.
    window.Click(fm.more);
    QVERIFY(fm.sign2->isVisible());
    QCOMPARE(fm.sign2->text(), "+");
    QCOMPARE(Read(fm.sign2, QAccessible::Description), QStringLiteral("signe de l'opération"));
}

void TestAccessibility::labelsThatShowNothingAreLeftOut() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    const auto presented = [](QWidget* label) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        return face && !face->state().invisible;
    };
    QLabel* const numbers[] = {fm.Numer1, fm.Denom1, fm.Numer2, fm.Denom2};

    // Before an exercise the numbers are on the window, empty, and not presented.
    for (QLabel* number : numbers) {
        QVERIFY(number->isVisible());
        QVERIFY(!presented(number));
    }
    QVERIFY(presented(fm.Label10));

    // Drawn, each number is presented, and a reader is told so.
    const Listening reader(Record);
    reports.clear();
    window.Show(Exercise(3, 4, '-', 1, 8));
    for (QLabel* number : numbers) {
        QVERIFY(presented(number));
        QVERIFY(Reported(number, QAccessible::StateChanged));
    }
    // The bars are named for what they are, not by their underscores.
    QCOMPARE(Read(fm.Label2, QAccessible::Name), QStringLiteral("barre de la première fraction"));
    QCOMPARE(Read(fm.Label1, QAccessible::Name), QStringLiteral("barre de fraction"));
    QVERIFY(presented(fm.Label2));
}

void TestAccessibility::windowIsAWindowDescribedByWhatItShows() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&fm);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("TIBRANOK"));
    // Until an exercise is drawn, the button that has the focus tells the window's sentences.
    QCOMPARE(face->text(QAccessible::Description), QString());
    QCOMPARE(Read(fm.Button1, QAccessible::Description),
             QStringLiteral("Entraînez-vous à calculer des sommes de fractions. "
                            "Cliquez sur Nouveau Calcul pour commencer."));
    if (!QGuiApplicationPrivate::platformIntegration()->hasCapability(
            QPlatformIntegration::WindowActivation)) {
        QSKIP("this platform does not activate windows");
    }
    fm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fm));
    QTRY_COMPARE(QApplication::focusWidget(), fm.Button1);

    // Drawn by the keyboard: the focus goes to Edit1, and only then does the button tell what
    // it does. While the focus is inside the window, its description stays: a reader speaks a
    // change of it as soon as it is made.
    Press(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), fm.Edit1);
    QCOMPARE(Read(fm.Button1, QAccessible::Description), QStringLiteral("tire un nouvel exercice"));
    const QString exercise = Read(fm.Edit1, QAccessible::Description);
    QVERIFY(!exercise.isEmpty());
    QCOMPARE(face->text(QAccessible::Description), QString());

    // Left, for a verdict's box say, it is described by the exercise, which a reader says as
    // the learner comes back to it.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(face->text(QAccessible::Description), exercise);
    app::WaitForLastFrame(&other);
}

void TestAccessibility::boxTextIsOneRunInFrench_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("two digits") << QStringLiteral("60");
    QTest::newRow("one digit") << QStringLiteral("8");
    QTest::newRow("a decimal") << QStringLiteral("0,75");
    QTest::newRow("empty") << QString();
}

void TestAccessibility::boxTextIsOneRunInFrench() {
    QFETCH(QString, text);
    ShownWindow window;
    QLineEdit* const box = window.fm->Edit9;
    ShownWindow::Type(box, text);
    QAccessibleTextInterface* face = QAccessible::queryAccessibleInterface(box)->textInterface();
    QVERIFY(face);
    const int count = face->characterCount();
    QCOMPARE(count, text.size());
    QCOMPARE(face->text(0, count), text);
    // Every offset, the end included, lies in the one run of the whole text.
    for (int offset = 0; offset <= count; ++offset) {
        int start = -2;
        int end = -2;
        QCOMPARE(face->attributes(offset, &start, &end), QStringLiteral("language:fr-FR;"));
        QCOMPARE(start, 0);
        QCOMPARE(end, count);
    }
    int start = 0;
    int end = 0;
    QCOMPARE(face->attributes(count + 1, &start, &end), QString());
    QCOMPARE(start, -1);
    QCOMPARE(end, -1);
}

void TestAccessibility::boxTextInterfaceWorksOnTheBox() {
    ShownWindow window;
    QLineEdit* const box = window.fm->Edit9;
    ShownWindow::Type(box, QStringLiteral("123"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().editable);
    QVERIFY(!face->state().readOnly);
    QVERIFY(QAccessible::queryAccessibleInterface(window.fm->Edit11)->state().readOnly);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("123"));

    QAccessibleTextInterface* text = face->textInterface();
    text->setSelection(0, 1, 3);
    QCOMPARE(box->selectedText(), QStringLiteral("23"));
    QCOMPARE(text->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(1);
    QCOMPARE(box->cursorPosition(), 1);
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end),
             QStringLiteral("2")); // -2 is the caret

    // Each character is drawn inside the box, left to right, and found again at its place.
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    for (int offset = 0; offset < 3; ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY(boxOnScreen.contains(character));
        QVERIFY(offset == 0 || character.left() >= text->characterRect(offset - 1).right());
        QCOMPARE(text->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
    }
    QVERIFY(text->characterRect(3).isEmpty());

    QAccessibleEditableTextInterface* edit = face->editableTextInterface();
    edit->insertText(3, QStringLiteral("4"));
    QCOMPARE(box->text(), QStringLiteral("1234"));
    edit->deleteText(0, 1);
    QCOMPARE(box->text(), QStringLiteral("234"));
    edit->replaceText(0, 2, QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("94"));
}

void TestAccessibility::calculatorsAnnounceTheirResult_data() {
    QTest::addColumn<const ui::Calculator*>("calculator");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product") << &ui::multiplication << "6"
                             << "7" << QStringLiteral("le produit est 42");
    QTest::newRow("quotient") << &ui::division << "1"
                              << "4" << QStringLiteral("le quotient est 0,25");
}

void TestAccessibility::calculatorsAnnounceTheirResult() {
    QFETCH(const ui::Calculator*, calculator);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    ShownWindow::Type(fm.*calculator->first.control, a);
    ShownWindow::Type(fm.*calculator->second.control, b);
    const Listening reader(RecordAnnouncement);
    announced.clear();
    window.Click(fm.*calculator->button.control);
    QCOMPARE(announced, QStringList{expected});
}

void TestAccessibility::newExerciseUnderTheFocusIsAnnounced() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    fm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fm));
    const Listening reader(RecordAnnouncement);
    announced.clear();

    // From the button, the focus moves to Edit1, which tells the exercise itself.
    QTRY_COMPARE(QApplication::focusWidget(), fm.Button1);
    Press(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), fm.Edit1);
    QVERIFY(announced.isEmpty());

    // Clicked from Edit1, the focus ends in Edit1 again, described by the new exercise. Where
    // a click leaves the focus where it is, it never moved, and the exercise is announced.
    TypeHere(QStringLiteral("60"));
    window.Click(fm.Button1);
    QCOMPARE(QApplication::focusWidget(), fm.Edit1);
    QVERIFY(fm.Edit1->text().isEmpty());
    const QString exercise = Read(fm.Edit1, QAccessible::Description);
    QVERIFY2(
        QRegularExpression(QStringLiteral("\\A[0-9]+ sur [0-9]+ (plus|moins) [0-9]+ sur [0-9]+\\z"))
            .match(exercise)
            .hasMatch(),
        qPrintable(exercise));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(announced, QStringList{exercise});
#else
    QVERIFY(announced.isEmpty());
#endif
}

// What reaches the platform of the first box, with the accessible object it came from.
struct BoxReport {
    QAccessible::Event type;
    QAccessible::Id id;
    QString description;
};
QList<BoxReport> boxReports;
const QObject* reportedBox = nullptr;
void RecordBox(QAccessibleEvent* event) {
    if (event->object() == reportedBox &&
        (event->type() == QAccessible::Focus || event->type() == QAccessible::DescriptionChanged)) {
        QAccessibleInterface* const face = event->accessibleInterface();
        boxReports.append({event->type(), face ? QAccessible::uniqueId(face) : 0,
                           face ? face->text(QAccessible::Description) : QString()});
    }
}

void TestAccessibility::newExerciseIsReadAnewAsTheFocusComes() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    fm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fm));
    QTRY_COMPARE(QApplication::focusWidget(), fm.Button1);
    reportedBox = fm.Edit1;
    const Listening reader(RecordBox);
    QString before = Read(fm.Edit1, QAccessible::Description);
    // Drawn by a click, again and again, as the first box was read a moment before.
    for (int draw = 0; draw < 4; ++draw) {
        const QAccessible::Id old =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(fm.Edit1));
        boxReports.clear();
        window.Click(fm.Button1);
        QCOMPARE(QApplication::focusWidget(), fm.Edit1);
        const QString exercise = Read(fm.Edit1, QAccessible::Description);
        // The new description reaches the reader before the focus does, from the object the
        // focus comes to, which already has it.
        const auto focus =
            std::find_if(boxReports.cbegin(), boxReports.cend(),
                         [](const BoxReport& r) { return r.type == QAccessible::Focus; });
        QVERIFY(focus != boxReports.cend());
        QCOMPARE(focus->description, exercise);
        if (exercise != before) {
            QVERIFY(std::any_of(boxReports.cbegin(), focus, [&](const BoxReport& r) {
                return r.type == QAccessible::DescriptionChanged && r.id == focus->id &&
                       r.description == exercise;
            }));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            // A reader that keeps what it last read of an object (Orca 48) has nothing kept of
            // this one.
            QVERIFY(focus->id != old);
#else
            Q_UNUSED(old);
#endif
        }
        before = exercise;
        fm.valid->setFocus();
    }
    reportedBox = nullptr;
}

void TestAccessibility::emptyingABoxReportsNothingOfIt() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("from Qt 6.8 on, the program empties a box as Qt does");
#endif
    ShownWindow window;
    QLineEdit* const box = window.fm->Edit9;
    const Listening reader(Record);

    // Emptied by Qt alone, the box reports its text removed and its caret moved.
    ShownWindow::Type(box, QStringLiteral("60"));
    reports.clear();
    box->clear();
    QVERIFY(Reported(box, QAccessible::TextRemoved));
    QVERIFY(Reported(box, QAccessible::TextCaretMoved));

    // Emptied by the program, it reports neither, and the handler before is there again after.
    ShownWindow::Type(box, QStringLiteral("60"));
    reports.clear();
    ui::EmptyBox(box);
    QVERIFY(box->text().isEmpty());
    QVERIFY(!Reported(box, QAccessible::TextRemoved));
    QVERIFY(!Reported(box, QAccessible::TextCaretMoved));

    // What the learner types next is reported as ever, to the same handler.
    QTest::keyClicks(box, QStringLiteral("7"));
    QVERIFY(Reported(box, QAccessible::TextInserted));
    QVERIFY(QAccessible::installUpdateHandler(Record) == &Record);
}

void TestAccessibility::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

TIBRANOK_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
