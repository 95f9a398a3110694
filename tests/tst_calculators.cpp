// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fractions.h"
#include "support/testmain.h"
#include "support/window.h"
#include "ui/accessibleinterfaces.h"
#include "ui/calculators.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

// Runs the window's multiplication and division calculators by typing into their boxes and
// clicking their buttons, then checks that no input path can write into a result box. Each row of
// calculate_data() carries a pointer to a calculator, which QtTest can store only with the
// metatype declared here. calculate() follows that pointer's members to the boxes and button of a
// real window, so one body serves both operations. Each test builds its own window, and cleanup()
// waits for it to disappear before the next row starts.
Q_DECLARE_METATYPE(const ui::Calculator*)

namespace {
enum InputPath { Keys, InputMethod, Paste, ReaderInsert, ReaderValue };
} // namespace

class TestCalculators : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void calculate_data();
    void calculate();
    void pointSeparator();
    void resultBoxesCannotBeTypedInto_data();
    void resultBoxesCannotBeTypedInto();
    void cleanup();
};

void TestCalculators::initTestCase() {
    ui::InstallAccessibleInterfaces(); // as start-up does
}

// A row expecting "previous" means the result box must stay untouched, because calculate() puts
// that word there before clicking. An empty result without an error means the box must be emptied.
void TestCalculators::calculate_data() {
    QTest::addColumn<const ui::Calculator*>("calculator");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result"); // the result box afterwards
    QTest::addColumn<QString>("error");  // what the error box shows, if anything

    // The row stores the calculator's address, so only objects that outlive the whole data table
    // may be passed.
    const auto row = [](const ui::Calculator& calculator, const char* name, const QString& a,
                        const QString& b, const QString& result, const QString& error = {}) {
        QTest::newRow(name) << &calculator << a << b << result << error;
    };
    const auto times = [&](auto&&... args) { row(ui::multiplication, args...); };
    const auto by = [&](auto&&... args) { row(ui::division, args...); };
    times("product", "6", "7", "42");
    times("negative product", "-4", "5", "-20");
    times("leading space", " 12", "3", "36");
    // Both prefixes mark base 16, so this is 16 times 16, or 256.
    times("hexadecimal", "$10", "x10", "256");
    times("empty second factor empties", "12", "", "");
    // "junk" is no integer, yet no error is expected: emptiness has to be tested before either
    // operand is converted.
    times("empty first factor empties", "", "junk", "");
    // The result, 10^10, is above 2^32 = 4294967296, so the product has to be computed in a wider
    // type than its operands.
    times("product beyond 32 bits is exact", "100000", "100000", "10000000000");
    // (-2^31) squared is 2^62, which still fits a signed 64-bit integer.
    times("largest product", "-2147483648", "-2147483648", "4611686018427387904");
    times("trailing space", "12 ", "3", "previous", "'12 ' is not a valid integer value.");
    times("first operand converted first", "a", "b", "previous",
          "'a' is not a valid integer value.");
    times("one past the largest", "2147483648", "1", "previous",
          "'2147483648' is not a valid integer value.");
    times("second operand", "2", "1,5", "previous", "'1,5' is not a valid integer value.");

    by("whole quotient", "6", "3", "2");
    by("half", "7", "2", "3,5");
    by("negative half", "-7", "2", "-3,5");
    by("negative whole", "-8", "2", "-4");
    by("one third", "1", "3", "0,333333333333333");
    by("zero dividend", "0", "5", "0");
    by("largest quotient", "2147483647", "1", "2147483647");
    by("smallest quotient", "1", "2147483647", "4,6566128752458E-10");
    by("negative zero", "0", "-5", "0");
    by("empty divisor empties", "5", "", "");
    by("division by zero", "5", "0", "previous", "Floating point division by zero.");
    by("negative by zero", "-5", "0", "previous", "Floating point division by zero.");
    by("zero by zero", "0", "0", "previous", "Invalid floating point operation.");
    by("bad divisor", "5", "0x", "previous", "'0x' is not a valid integer value.");
}

void TestCalculators::calculate() {
    QFETCH(const ui::Calculator*, calculator);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QFETCH(QString, error);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    window.Show(Exercise(1, 3, '+', 1, 6));
    window.Type(fm.Edit1, "3");
    // A copy, not a reference, so that a change made by the calculation would show in the
    // comparisons below.
    const engine::ExerciseState exercise = fm.State();

    QLineEdit* const out = fm.*calculator->result.control;
    out->setText("previous");
    window.Type(fm.*calculator->first.control, first);
    window.Type(fm.*calculator->second.control, second);
    window.Click(fm.*calculator->button.control);
    QCOMPARE(out->text(), result);
    // setText() leaves the cursor at the end, so a calculator has to move it back after writing.
    // An error keeps "previous" and its cursor, hence the condition.
    if (error.isEmpty() && !result.isEmpty()) {
        QCOMPARE(out->cursorPosition(), 0); // a long result shows from its first digit
    }
    // Comparing whole lists also catches a second error box for the same click.
    QCOMPARE(window.boxes.errors, error.isEmpty() ? QStringList{} : QStringList{error});
    QVERIFY(window.boxes.messages.isEmpty());
    // The calculators never touch the exercise.
    QCOMPARE(fm.State().numer1, exercise.numer1);
    QCOMPARE(fm.State().resultNumer, exercise.resultNumer);
    QCOMPARE(fm.Edit1->text(), "3");
}

void TestCalculators::pointSeparator() {
    // The separator comes from the format given to the window: 7 / 2 reads "3.5" here and "3,5" in
    // the "half" row.
    ShownWindow window(platform::NumberFormat{'.'});
    window.Type(window.fm->Edit12, "7");
    window.Type(window.fm->Edit13, "2");
    window.Click(window.fm->Button4);
    QCOMPARE(window.fm->Edit14->text(), "3.5");
}

// Every way text reaches a box: keys, an input method's text (the browser's and an on-screen
// keyboard's way), paste, and a screen reader's editing of its text.
void TestCalculators::resultBoxesCannotBeTypedInto_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("keys") << int(Keys);
    QTest::newRow("an input method's text") << int(InputMethod);
    QTest::newRow("paste") << int(Paste);
    QTest::newRow("a screen reader's insertion") << int(ReaderInsert);
    QTest::newRow("a screen reader's value") << int(ReaderValue);
}

void TestCalculators::resultBoxesCannotBeTypedInto() {
    QFETCH(int, path);
    if (path == Paste) {
        // Qt's Wayland client never frees what the program puts on the clipboard (seen with
        // Debian 12's Qt 6.4 in the sanitizer build); the paste is tried on the other platforms.
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            QSKIP("Qt's Wayland clipboard keeps what it is given");
        }
        QApplication::clipboard()->setText(QStringLiteral("12"));
    }
    ShownWindow window;
    for (const ui::Calculator* calculator : ui::calculators) {
        QLineEdit* const box = (*window.fm).*calculator->result.control;
        // Key presses and paste are meant for the focused box, so each result box takes the focus
        // in turn.
        box->setFocus();
        QAccessibleInterface* const iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface->state().readOnly);
        QVERIFY(!iface->state().editable);
        switch (path) {
        case Keys:
            QTest::keyClicks(box, "12");
            break;
        case InputMethod: {
            QInputMethodEvent event;
            event.setCommitString(QStringLiteral("12"));
            QApplication::sendEvent(box, &event);
            break;
        }
        case Paste:
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case ReaderInsert:
            // The interface must exist even for a read-only box, so that the refusal is tested in
            // its methods and not skipped.
            QVERIFY(iface->editableTextInterface() != nullptr);
            iface->editableTextInterface()->insertText(0, QStringLiteral("12"));
            // Replacing the empty range 0 to 0 is an insertion through another entry point, which
            // has to refuse it too.
            iface->editableTextInterface()->replaceText(0, 0, QStringLiteral("12"));
            break;
        case ReaderValue:
            iface->setText(QAccessible::Value, QStringLiteral("12"));
            break;
        }
        QVERIFY2(box->text().isEmpty(), qPrintable(box->text()));
    }
}

// Runs after each data row, polling with events processed, so that no closing window is left to
// take focus from the next one.
void TestCalculators::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

TIBRANOK_TEST_MAIN(TestCalculators)
#include "tst_calculators.moc"
